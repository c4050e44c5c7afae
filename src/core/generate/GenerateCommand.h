#pragma once

#include <QString>

class AnalysisLog;
class Clock;
class DebtorTable;
class Progress;
class Prompts;
struct ImportCounts;
struct TAppSettings;

// What the main window (or the command-line tool) owns and hands to a generate run.
struct GenerateContext
{
    TAppSettings& settings;
    QString settingsFile; // where the two file names are written back
    DebtorTable& q;
    ImportCounts& counts;
    QString& mXML; // receives the finished document
    AnalysisLog& log;
    Prompts& prompts;
    const Clock& clock;
    Progress* progress = nullptr; // hears how far the import and the assembly are
};

// The generate command. eDebitDate is a day number; 0 when the date edit holds no date.
// True when the output file was written. Errors it does not handle itself leave it as ZelvoraError.
bool GenerateXml(
    const QString& eExcelFilename, const QString& eXMLFilename, double eDebitDate, GenerateContext& context);
