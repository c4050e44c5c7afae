#pragma once

#include <QString>

class QLocale;

// How far a long run has come, for a status bar or a terminal line: opening a workbook counts the shared
// texts and the sheet's rows it has read, the import the rows it has checked, the assembly the transactions
// it has written. Called often; a receiver shows what it wants to.
class Progress
{
public:
    enum class Stage { TextsOpened, SheetRowsOpened, RowsRead, TransactionsWritten };

    virtual ~Progress() = default;
    virtual void report(Stage stage, qint64 done) = 0;
};

// The line that tells the user how far the run is, the count written as the locale writes numbers.
QString progressText(Progress::Stage stage, qint64 done, const QLocale& locale);
