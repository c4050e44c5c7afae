#pragma once

#include "core/common/HugePages.h"
#include "core/import/UnitBlocks.h"

#include <QAbstractTableModel>
#include <QByteArrayView>
#include <array>
#include <optional>

// The debtor table: one record per workbook row, in row order, shown read-only by the debtor grid.
// Text fields hold Windows-1252 bytes cut to their size; a field never assigned is null.
//
// A record begun by Append and not yet committed is shown as the last row of the grid, so that the
// grid shows the record being filled (and the record of a row that failed part way); it is counted by
// rowCount() but not by recordCount().
//
// Records are kept compactly: the texts of a committed record lie one after another in large blocks, so a
// list of a million debtors takes a few hundred bytes each.
class DebtorTable : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Field {
        KlantID,
        Naam,
        Adres1,
        Adres2,
        Country,
        DOM80,
        IBAN,
        BIC,
        Bedrag,
        Type,
        BetaalRef,
        Handtekening
    };
    static constexpr int FieldCount = 12;

    // The size in bytes of a text field; 0 for Bedrag and Handtekening.
    static int fieldSize(Field field);

    explicit DebtorTable(QObject* parent = nullptr);

    // Import side.
    void Reset();
    // Begins a record at the end and makes it current; a record begun earlier is first committed when
    // any of its fields was assigned, dropped when none was.
    void Append();
    // The Assign calls set a field of the begun record and throw ZelvoraError when no record is begun
    // or the field is of another kind (AssignReal: Bedrag; AssignDateTime: Handtekening).
    void AssignText(Field field, const QString& value);
    // The same for a text of ASCII bytes, which the code page holds as they are.
    void AssignAsciiText(Field field, QByteArrayView ascii);
    void AssignReal(Field field, double value);
    // Rounds to the millisecond. Throws ZelvoraError for a day number before 1 January of year 1
    // (day -693593) or one that is not a finite number of milliseconds.
    void AssignDateTime(Field field, double days);
    // Commits the begun record; nothing happens when none is begun.
    void Post();
    // Replaces the records with those of source, which is left empty: a list read apart is shown at once,
    // its current record (and a begun one) as source had it.
    void takeRecords(DebtorTable& source);

    // Reading side: a cursor over the records. First settles a begun record as Append does.
    void First();
    bool Eof() const;
    void Next();
    // Fields of the current record; a null field, or no current record, reads as "", 0 and day 0.
    QString text(Field field) const;
    // The stored Windows-1252 bytes of a text field of the current record; valid until the table changes.
    QByteArrayView bytes(Field field) const;
    // The same for every field at once (empty for Bedrag and Handtekening), as a transaction reads them.
    std::array<QByteArrayView, FieldCount> allBytes() const;
    double real(Field field) const;
    double dateTime(Field field) const;
    bool isNull(Field field) const;

    // The committed records.
    int recordCount() const;
    // Row of the current record, -1 when there is none.
    int currentRecord() const;

    // While a batch lasts, views hear of appended records, assigned fields and the current record only
    // through announce() and when the batch ends, so that a long list is filled and walked without a view
    // following every step.
    class Batch
    {
    public:
        explicit Batch(DebtorTable& table);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        DebtorTable& m_table;
    };
    // Tells views what the batch has changed so far.
    void announce();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void currentRecordChanged(int row);

private:
    // The bytes each text field may hold (none for Bedrag and Handtekening), and all of them together.
    static constexpr std::array<int, FieldCount> textSizes { 35, 50, 50, 50, 20, 20, 34, 20, 0, 20, 50, 0 };
    static constexpr int textBytes = [] {
        int total = 0;
        for (const int size : textSizes)
            total += size;
        return total;
    }();
    // Where the record being filled keeps each text field: one after another, each in a place of its size.
    static constexpr std::array<int, FieldCount> begunOffsets = [] {
        std::array<int, FieldCount> offsets {};
        int at = 0;
        for (size_t field = 0; field < offsets.size(); ++field) {
            offsets[field] = at;
            at += textSizes[field];
        }
        return offsets;
    }();

    struct Record
    {
        const char* texts = nullptr; // the text fields one after another
        std::array<quint8, FieldCount> lengths {};
        quint16 assigned = 0; // one bit per field
        double bedrag = 0;
        double handtekening = 0;
    };
    // The record being filled, its texts each in a place of its field's size.
    struct BegunRecord
    {
        Record fields;
        std::array<char, textBytes> texts {};
    };

    bool batching() const { return m_batchDepth > 0; }
    int rowsHeld() const;
    const Record* recordAt(int row) const;
    QByteArrayView textOf(int row, Field field) const;
    // The stored bytes of each text field of a row; empty for the other fields.
    std::array<QByteArrayView, FieldCount> textsOf(int row) const;
    // Where the text of a field of record begins.
    const char* textBegin(const Record& record, Field field) const;
    QVariant shownValue(int row, Field field) const;
    BegunRecord& begun();
    void assigned(Field field);
    // Ends a text field written into the begun record at its first NUL, as the table's texts do.
    void textAssigned(Field field, const char* stored, qsizetype length);
    const char* keepTexts(const BegunRecord& record);
    void settleBegunRecord();
    void setCurrent(int row);

    // Committed; a long list's on huge pages, as its texts are.
    std::vector<Record, HugePages::Allocator<Record>> m_records;
    // Their count, asked for every field read: kept, not worked out from the ends of the list each time.
    int m_recordCount = 0;
    std::optional<BegunRecord> m_begun;
    UnitBlocks<char> m_texts; // of the committed records
    int m_current = -1;
    bool m_eof = true;

    int m_batchDepth = 0;
    int m_announcedRows = 0;
    int m_changedFrom = -1; // the first announced row whose fields changed since, -1 for none
    int m_announcedCurrent = -1;
};
