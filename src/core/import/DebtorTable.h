#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <array>
#include <variant>
#include <vector>

// The debtor table: one record per workbook row, in row order, shown read-only by the debtor grid.
// Text fields hold Windows-1252 bytes cut to their size; a field never assigned is null.
//
// A record begun by Append and not yet committed is shown as the last row of the grid, so that the
// grid shows the record being filled (and the record of a row that failed part way); it is counted by
// rowCount() but not by recordCount().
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
    void AssignReal(Field field, double value);
    // Rounds to the millisecond. Throws ZelvoraError for a day number before 1 January of year 1
    // (day -693593) or one that is not a finite number of milliseconds.
    void AssignDateTime(Field field, double days);
    // Commits the begun record; nothing happens when none is begun.
    void Post();

    // Reading side: a cursor over the records. First settles a begun record as Append does.
    void First();
    bool Eof() const;
    void Next();
    // Fields of the current record; a null field, or no current record, reads as "", 0 and day 0.
    QString text(Field field) const;
    double real(Field field) const;
    double dateTime(Field field) const;
    bool isNull(Field field) const;

    // The committed records.
    int recordCount() const;
    // Row of the current record, -1 when there is none.
    int currentRecord() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void currentRecordChanged(int row);

private:
    using Value = std::variant<std::monostate, QByteArray, double>;
    using Record = std::array<Value, FieldCount>;

    void assign(Field field, Value value);
    const Value* currentField(Field field) const;
    void settleBegunRecord();
    void setCurrent(int row);

    std::vector<Record> m_rows;
    bool m_begun = false; // the last row is a begun record
    int m_current = -1;
    bool m_eof = true;
};
