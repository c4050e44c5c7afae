#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

class AnalysisLog;
class Clock;
class ImportedDebtors;
class ListHistory;
class Progress;
class Prompts;
struct TAppSettings;

// What the import gives besides the list: the counts of the imported FRST and RCUR rows, the warning lines of
// the log, which a run that writes its file keeps in its summary, and the history's line that the list was
// collected already (among the warnings too).
struct ImportResult
{
    qint32 FrstCount = 0;
    qint32 RcurCount = 0;
    QStringList warnings;
    std::optional<QString> collectedBefore;
};

// The first lines of the analysis log, which name the workbook, in place of what it held.
void writeAnalysisHeader(AnalysisLog& log, const QString& workbookPath);

// Reads the debtor list of the workbook named eExcelFilename into debtors, checks every row and writes the
// analysis log, by the rules of the message version the settings choose; no signature may come after the
// day of clock, and mandates are judged against the collection date when one is given. True when the list can
// be used. Errors it does not handle itself (settings that choose no version, a workbook that cannot be
// opened, a sheet that is not a worksheet, an unreadable customer number) reach the caller as ZelvoraError.
// progress, when given, hears of every row read. history, when given, is told every row and its findings are
// among the rows' lines of the log.
bool read_excelfile(const QString& eExcelFilename, const TAppSettings& settings, ImportedDebtors& debtors,
    ImportResult& result, AnalysisLog& log, Prompts& prompts, const Clock& clock,
    Progress* progress = nullptr, QDate collectionDate = {}, ListHistory* history = nullptr);
