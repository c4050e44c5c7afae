#include "gui/DebtorTableModel.h"

#include "core/common/RegionalText.h"
#include "gui/DebtorColumns.h"

#include <algorithm>

DebtorTableModel::DebtorTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void DebtorTableModel::replaceList(DebtorList&& list, qint32 firstRow, QList<RowFinding> findings)
{
    beginResetModel();
    std::vector<std::pair<int, Finding>> found;
    for (const RowFinding& finding : findings) {
        const qint64 row = qint64(finding.row) - firstRow;
        if (row >= 0 && row < list.rowCount())
            found.emplace_back(int(row), finding.fault ? Finding::Fault : Finding::Warning);
    }
    // The import finds in the rows' order; any other caller's findings are put in it.
    const auto byRow = [](const auto& left, const auto& right) { return left.first < right.first; };
    if (!std::is_sorted(found.cbegin(), found.cend(), byRow))
        std::stable_sort(found.begin(), found.end(), byRow);
    m_findingRows.clear();
    for (const auto& [row, finding] : found) {
        if (!m_findingRows.empty() && m_findingRows.back().first == row)
            m_findingRows.back().second = std::max(m_findingRows.back().second, finding);
        else
            m_findingRows.emplace_back(row, finding);
    }
    ImportedDebtors::replaceList(std::move(list), firstRow, std::move(findings));
    endResetModel();
    emit currentRecordChanged(currentRecord());
}

DebtorTableModel::Finding DebtorTableModel::findingOf(int row) const
{
    const auto found = std::lower_bound(m_findingRows.cbegin(), m_findingRows.cend(), row,
        [](const std::pair<int, Finding>& entry, int wanted) { return entry.first < wanted; });
    return found != m_findingRows.cend() && found->first == row ? found->second : Finding::None;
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
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role != Qt::DisplayRole)
        return aboutRow(index.row(), role);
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
    if (orientation == Qt::Vertical && section >= 0 && section < rowCount()) {
        if (role == Qt::DisplayRole)
            return QString::number(qint64(firstRow()) + section);
        return aboutRow(section, role);
    }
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

QVariant DebtorTableModel::aboutRow(int row, int role) const
{
    if (role == FindingRole)
        return QVariant::fromValue(findingOf(row));
    if (role != Qt::ToolTipRole || findingOf(row) == Finding::None)
        return {};
    const qint64 worksheetRow = qint64(firstRow()) + row;
    QStringList lines;
    for (const RowFinding& finding : findings()) {
        if (finding.row == worksheetRow)
            lines << finding.line;
    }
    return lines.join(u'\n');
}
