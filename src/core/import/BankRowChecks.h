#pragma once

#include "core/document/TransactionValues.h"
#include "core/import/MandateLapse.h"
#include "core/platform/HugePages.h"
#include "core/platform/UnitBlocks.h"
#include "core/sepa/MessageVersion.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>
#include <absl/container/flat_hash_map.h>
#include <string_view>

class Clock;
class DebtorRecord;

// What the import saw of a row as it read it, beside what it stored.
struct RowReading
{
    QStringView customerNumber; // the text of its cell
    bool signatureCellEmpty = false;
    quint16 cutFields = 0; // one bit per text field cut to the field's size when it was stored
    qint64 amountCents = 0; // the amount read, in cents; 0 when there is none
    // The text of an amount typed with separators whose meaning the regional format decided; else empty.
    QStringView amountText {};
};

// What the checks find in a row: faults, which keep the list from giving a document, and warnings, which the
// user should read but which stop nothing. Each is the text that follows "Lijn N" in the log, in the order
// they are checked.
struct RowFindings
{
    QStringList faults;
    QStringList warnings;
};

// The bank's rules applied to each imported row after the row's own checks, so that the list never gives a
// document of that version the bank refuses. Remembers the end-to-end identifiers of the rows checked before.
class BankRowChecks
{
public:
    // collectionDate: the requested collection date, against which mandates are judged; none (invalid) when
    // the 36-month rule is not judged here: a list only checked, or one whose collection history judges it
    // from the mandates' last collections.
    BankRowChecks(const Clock& clock, MessageVersion version, QDate collectionDate = {});

    // The findings of record, row of the worksheet.
    RowFindings findingsOf(const DebtorRecord& record, qint32 row, const RowReading& reading);
    // Of the record checked last, valid until the next is checked: its values as the checks judge them
    // (ValuesRead::Judged: without the remittance information, and in the 2009 version without the address
    // lines), and what the 36-month rule goes by (no last collection: the history knows that).
    const TransactionValues& written() const { return m_written; }
    const MandateUse& mandateUse() const { return m_mandateUse; }

private:
    // A copy of identifier that lives as long as the checks.
    std::string_view kept(std::string_view identifier);

    QDate m_today;
    MessageVersion m_version;
    // A first collection on a mandate signed before this day lapses: not used for 36 months. Invalid when
    // the rule is not judged here.
    QDate m_mandatesLapsedBefore;
    // end-to-end identifier -> the first row that has it; the identifiers' bytes are kept in blocks, not each
    // in an allocation of its own, for a list of a million rows. A flat table: a new identifier costs a look
    // at one group of the table, not at the bytes of each identifier met on the way.
    absl::flat_hash_map<std::string_view, qint32, absl::Hash<std::string_view>,
        std::equal_to<std::string_view>, HugePages::Allocator<std::pair<const std::string_view, qint32>>>
        m_firstRowOf;
    UnitBlocks<char> m_identifiers;
    TransactionValues m_written; // of the row being checked
    MandateUse m_mandateUse;
};
