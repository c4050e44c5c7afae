#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <array>

// The debtor table: one record per workbook row, in row order, shown read-only by the debtor grid.
// Text fields hold Windows-1252 bytes cut to their size; a field never assigned is null.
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

    explicit DebtorTable(QObject* parent = nullptr);

    // Import side.
    void Reset();
    void Append();
    void AssignText(Field field, const QString& value);
    void AssignReal(Field field, double value);
    // Throws ZelvoraError for a day number before 1 January of year 1.
    void AssignDateTime(Field field, double days);
    void Post();

    // Reading side: a cursor over the committed records.
    void First();
    bool Eof() const;
    void Next();
    QString text(Field field) const;
    double real(Field field) const;
    double dateTime(Field field) const;
    bool isNull(Field field) const;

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
};
