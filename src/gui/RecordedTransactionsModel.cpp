#include "gui/RecordedTransactionsModel.h"

#include "core/common/RegionalText.h"

#include <QLocale>
#include <array>

namespace {
const std::array<const char*, 9> titles { "Lijn", "Klantnummer", "Naam", "IBAN", "Bedrag", "Type", "Mandaat",
    "Datum handtekening", "Betaalreferentie" };
}

void RecordedTransactionsModel::showTransactions(Fetch fetch)
{
    // Read before the reset, so that a fetch that tells its failure finds the model whole.
    QList<RecordedTransaction> firstPage = fetch ? fetch(0, pageSize) : QList<RecordedTransaction>();
    beginResetModel();
    m_fetch = std::move(fetch);
    m_transactions = std::move(firstPage);
    m_more = m_transactions.size() == pageSize;
    endResetModel();
}

int RecordedTransactionsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_transactions.size());
}

int RecordedTransactionsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(titles.size());
}

QVariant RecordedTransactionsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_transactions.size())
        return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == 0 || index.column() == 4 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                          : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    const RecordedTransaction& shown = m_transactions[index.row()];
    switch (index.column()) {
    case 0:
        return shown.line;
    case 1:
        return shown.customerNumber;
    case 2:
        return shown.name;
    case 3:
        return shown.iban;
    case 4:
        return centsText(shown.amountCents);
    case 5:
        return shown.sequenceType;
    case 6:
        return shown.mandateId;
    case 7:
        return QLocale().toString(shown.signature, QLocale::ShortFormat);
    case 8:
        return shown.remittance;
    default:
        return {};
    }
}

QVariant RecordedTransactionsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= int(titles.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(titles[size_t(section)]);
}

bool RecordedTransactionsModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_more;
}

void RecordedTransactionsModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    const QList<RecordedTransaction> page = m_fetch(m_transactions.constLast().line, pageSize);
    m_more = page.size() == pageSize;
    if (page.isEmpty())
        return;
    beginInsertRows({}, int(m_transactions.size()), int(m_transactions.size() + page.size() - 1));
    m_transactions.append(page);
    endInsertRows();
}
