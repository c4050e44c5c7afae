#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <utility>
#include <vector>

class DebtorRecord;
struct MandateUse;
struct TransactionValues;

// What the collection history finds of a list: warnings of rows (each the text that follows "Lijn N" in the
// log, the rows in order), whether the list was collected already, and what the user should know of the
// history itself (that it is damaged and was moved aside, that it could not be used).
struct HistoryFindings
{
    std::vector<std::pair<qint32, QString>> rowWarnings;
    // "Opgelet: deze lijst werd al geïnd: …"
    std::optional<QString> collectedBefore;
    QStringList notes;
};

// The collection history as the import asks it about a list while reading it: each row is told as soon as it
// is checked, so that the history can look its mandate up (and keep it) on a thread of its own meanwhile; the
// findings are taken once the whole list is read. The history judges the 36-month rule
// (import/MandateLapse.h) in place of the row checks, since a mandate's last collection moves it.
class ListHistory
{
public:
    virtual ~ListHistory() = default;

    // Row number row of the worksheet, checked: its record (begun, so valid only during the call), its values
    // as the row checks judge them (no remittance information, no address lines in the 2009 version: read
    // them from the record), its amount in cents and what the 36-month rule goes by.
    virtual void rowChecked(qint32 row, const DebtorRecord& record, const TransactionValues& written,
        qint64 amountCents, const MandateUse& mandate)
        = 0;
    // The sheet is read again from the list's first row: the rows told before count no more.
    virtual void restarted() = 0;
    // Once every row has been told.
    virtual HistoryFindings findings() = 0;
};
