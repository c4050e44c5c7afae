#pragma once

class QPlainTextEdit;
class QPrinter;

// Prints the analysis log on printer, as the print dialog set it up. A PDF file is made in memory and then
// written whole (or not at all) in place of the file the dialog named. Throws ZelvoraError when that file
// cannot be written or the printer fails.
void printLog(const QPlainTextEdit& log, QPrinter& printer);
