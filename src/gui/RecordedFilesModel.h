#pragma once

#include "core/history/HistoryRecords.h"

#include <QAbstractTableModel>

// The files a history recorded, as the history window lists them, read-only: run date, collection date,
// file, version, count and total.
class RecordedFilesModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void showFiles(QList<RecordedFile> files);
    // None for a row that is not there.
    const RecordedFile* file(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<RecordedFile> m_files;
};
