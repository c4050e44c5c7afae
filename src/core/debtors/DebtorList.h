#pragma once

#include "core/debtors/DebtorFields.h"
#include "core/platform/HugePages.h"
#include "core/platform/UnitBlocks.h"

#include <QByteArrayView>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class DebtorList;

// What the list keeps of one record.
struct DebtorRecordData
{
    const char* texts = nullptr; // the text fields one after another
    std::array<quint8, Debtor::FieldCount> lengths {};
    quint16 assigned = 0; // one bit per field
    double bedrag = 0;
    double handtekening = 0;
};

// One record of a debtor list, read-only; valid until the list changes. A null field, or a record that is not
// there, reads as "", 0 and day 0.
class DebtorRecord
{
public:
    QString text(Debtor::Field field) const;
    // The stored bytes of a text field, in the ANSI code page.
    QByteArrayView bytes(Debtor::Field field) const;
    // The same for every field at once (empty for Bedrag and Handtekening), as a transaction reads them.
    std::array<QByteArrayView, Debtor::FieldCount> texts() const;
    double real(Debtor::Field field) const;
    double dateTime(Debtor::Field field) const;
    bool isNull(Debtor::Field field) const;

private:
    friend class DebtorList;
    DebtorRecord(const DebtorRecordData* data, const char* begunTexts)
        : m_data(data)
        , m_begunTexts(begunTexts)
    {
    }
    // The record's data when that field is assigned, else null.
    const DebtorRecordData* assignedData(Debtor::Field field) const;

    const DebtorRecordData* m_data;
    const char* m_begunTexts; // the texts of a begun record, each in a place of its field's size; else null
};

// The debtor list: one record per workbook row, in row order. The import fills it; the document and the grid
// read it by row. Text fields hold bytes of the ANSI code page, at most their size; a field never assigned is
// null.
//
// A record begun by append and not yet committed counts as the last row, so that the record of a row that
// failed part way can be shown; it is counted by rowCount() but not by recordCount().
//
// Records are kept compactly: the texts of a committed record lie one after another in large blocks, so a
// list of a million debtors takes a few hundred bytes each.
class DebtorList
{
public:
    // The size in bytes of a text field; 0 for Bedrag and Handtekening.
    static int fieldSize(Debtor::Field field) { return Debtor::describe(field).size; }

    // Filling.
    void reset();
    // Begins a record at the end; a record begun earlier is first committed when any of its fields was
    // assigned, dropped when none was.
    void append();
    // The assign calls set a field of the begun record and throw ZelvoraError when no record is begun
    // or the field is of another kind (assignReal: Bedrag; assignDateTime: Handtekening). A text's
    // characters that the code page cannot hold are spelled in Latin letters first; a text longer than its
    // field is cut to the field's size, and the text calls then return true.
    bool assignText(Debtor::Field field, const QString& value);
    // The same for a text of ASCII bytes, which the code page holds as they are.
    bool assignAsciiText(Debtor::Field field, QByteArrayView ascii);
    void assignReal(Debtor::Field field, double value);
    // Rounds to the millisecond. Throws ZelvoraError for a day number before 1 January of year 1
    // (day -693593) or one that is not a finite number of milliseconds.
    void assignDateTime(Debtor::Field field, double days);
    // Commits the begun record; nothing happens when none is begun.
    void post();

    // Reading.
    int recordCount() const { return m_recordCount; }
    // The committed records and a begun one.
    int rowCount() const { return m_recordCount + (m_begun ? 1 : 0); }
    DebtorRecord record(int row) const;

private:
    friend class DebtorRecord;
    // Where the record being filled keeps each text field: one after another, each in a place of its size.
    static constexpr std::array<int, Debtor::FieldCount> begunOffsets = [] {
        std::array<int, Debtor::FieldCount> offsets {};
        int at = 0;
        for (size_t field = 0; field < offsets.size(); ++field) {
            offsets[field] = at;
            at += Debtor::fields[field].size;
        }
        return offsets;
    }();
    static constexpr int textBytes = begunOffsets.back() + Debtor::fields.back().size;

    // The record being filled, its texts each in a place of its field's size.
    struct BegunRecord
    {
        DebtorRecordData data;
        std::array<char, textBytes> texts {};
    };

    BegunRecord& begun();
    void assigned(Debtor::Field field);
    // Ends a text field written into the begun record at its first NUL, as the list's texts do.
    void textAssigned(Debtor::Field field, const char* stored, qsizetype length);
    const char* keepTexts(const BegunRecord& record);
    void settleBegunRecord();

    // Committed; a long list's on huge pages, as its texts are.
    std::vector<DebtorRecordData, HugePages::Allocator<DebtorRecordData>> m_records;
    // Their count, asked for every field read: kept, not worked out from the ends of the list each time.
    int m_recordCount = 0;
    std::optional<BegunRecord> m_begun;
    UnitBlocks<char> m_texts; // of the committed records
};
