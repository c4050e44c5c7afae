#pragma once

#include "core/import/ImportedDebtors.h"

#include <QAbstractTableModel>

// The debtor list of the last import as the grid shows it, read-only: one row per record (a begun record as
// the last row), one column per field. The list shown is replaced whole, by the import; its last row then
// becomes the current record, which the grid follows.
class DebtorTableModel : public QAbstractTableModel, public ImportedDebtors
{
    Q_OBJECT
public:
    explicit DebtorTableModel(QObject* parent = nullptr);

    // Shows list in place of the one shown.
    void replaceList(DebtorList&& list) override;
    // Row of the current record, -1 when there is none.
    int currentRecord() const { return list().rowCount() - 1; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void currentRecordChanged(int row);
};
