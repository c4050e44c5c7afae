#pragma once

#include "core/history/HistoryRecords.h"

#include <QAbstractTableModel>
#include <functional>

// The transactions of one recorded file, read-only, fetched a page at a time as the view scrolls, so that a
// file of a million transactions is never read whole.
class RecordedTransactionsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The transactions after a line, at most a page of them.
    using Fetch = std::function<QList<RecordedTransaction>(qint32 afterLine, int count)>;

    using QAbstractTableModel::QAbstractTableModel;

    // Shows the transactions that fetch gives, from the first; none for an empty fetch.
    void showTransactions(Fetch fetch);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    static constexpr int pageSize = 500;

    Fetch m_fetch;
    QList<RecordedTransaction> m_transactions;
    bool m_more = false;
};
