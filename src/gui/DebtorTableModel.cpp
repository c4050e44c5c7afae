#include "gui/DebtorTableModel.h"

#include "core/common/RegionalText.h"
#include "gui/DebtorColumns.h"

DebtorTableModel::DebtorTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void DebtorTableModel::replaceList(DebtorList&& list)
{
    beginResetModel();
    ImportedDebtors::replaceList(std::move(list));
    endResetModel();
    emit currentRecordChanged(currentRecord());
}

int DebtorTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : list().rowCount();
}

int DebtorTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Debtor::FieldCount;
}

QVariant DebtorTableModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const auto field = Debtor::Field(index.column());
    const DebtorRecord record = list().record(index.row());
    if (record.isNull(field))
        return {};
    switch (Debtor::describe(field).kind) {
    case Debtor::Kind::Real:
        return generalNumberText(record.real(field));
    case Debtor::Kind::DateTime:
        return dateTimeText(record.dateTime(field));
    case Debtor::Kind::Text:
        return record.text(field);
    }
    return {};
}

QVariant DebtorTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= Debtor::FieldCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(debtorColumns[size_t(section)].title);
}

Qt::ItemFlags DebtorTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
