#pragma once

#include "core/import/ImportedDebtors.h"

#include <QAbstractTableModel>
#include <vector>

// The debtor list of the last import as the grid shows it, read-only: one row per record (a begun record as
// the last row), one column per field; the rows are headed by their worksheet rows and tell what the checks
// found in them. The list shown is replaced whole, by the import; its last row then becomes the current
// record, which the grid follows.
class DebtorTableModel : public QAbstractTableModel, public ImportedDebtors
{
    Q_OBJECT
public:
    // What the checks found in a row, as FindingRole gives it.
    enum class Finding { None, Warning, Fault };
    Q_ENUM(Finding)
    // A Finding, for the rows' cells and their headers alike.
    static constexpr int FindingRole = Qt::UserRole;

    explicit DebtorTableModel(QObject* parent = nullptr);

    // Shows list in place of the one shown.
    void replaceList(DebtorList&& list, qint32 firstRow = 1, QList<RowFinding> findings = {}) override;
    // Row of the current record, -1 when there is none.
    int currentRecord() const { return list().rowCount() - 1; }
    // What the checks found in the record at row.
    Finding findingOf(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // The cell's text; FindingRole and, for a row with findings, its lines of the log as tooltip.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Across: the field's title. Down: the record's worksheet row, with FindingRole and the tooltip as a
    // cell of its row has them.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void currentRecordChanged(int row);

private:
    QVariant aboutRow(int row, int role) const;

    // The rows with findings, in order, each with what was found; looked up for every cell drawn.
    std::vector<std::pair<int, Finding>> m_findingRows;
};
