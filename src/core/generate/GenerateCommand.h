#pragma once

#include <QDate>
#include <QString>

class AnalysisLog;
class Clock;
class ImportedDebtors;
class Progress;
class Prompts;
struct ImportResult;
struct TAppSettings;

// What a run does with a list that the collection history finds collected already: the window asks (No the
// default), the command-line tool writes it only when told to (--again).
enum class CollectedAgain { Ask, Refuse, Write };

// What the main window (or the command-line tool) owns and hands to a generate run.
struct GenerateContext
{
    TAppSettings& settings;
    QString settingsFile; // where the two file names are written back
    ImportedDebtors& debtors; // the list of the last import, which the grid shows
    ImportResult& imported;
    // Receives a copy of the finished document when given; the run itself writes it straight to the file and
    // never holds it whole.
    QString* mXML;
    AnalysisLog& log;
    Prompts& prompts;
    const Clock& clock;
    Progress* progress = nullptr; // hears how far the import and the assembly are
    // The collection history (historiek.sqlite) that checks the list and records the file; none when empty.
    QString historyFile = {};
    CollectedAgain collectedAgain = CollectedAgain::Ask;
};

// The generate command. eDebitDate is a day number; 0 when the date edit holds no date. The log is cleared
// first, before any check.
// True when the output file was written. Errors it does not handle itself leave it as ZelvoraError.
bool GenerateXml(
    const QString& eExcelFilename, const QString& eXMLFilename, double eDebitDate, GenerateContext& context);
