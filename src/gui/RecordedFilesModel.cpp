#include "gui/RecordedFilesModel.h"

#include "core/common/RegionalText.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <array>

namespace {
const std::array<const char*, 6> titles { "Aangemaakt", "Debiteerdatum", "Bestand", "Versie", "Aantal",
    "Totaal" };
}

void RecordedFilesModel::showFiles(QList<RecordedFile> files)
{
    beginResetModel();
    m_files = std::move(files);
    endResetModel();
}

const RecordedFile* RecordedFilesModel::file(int row) const
{
    return row >= 0 && row < m_files.size() ? &m_files[row] : nullptr;
}

int RecordedFilesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_files.size());
}

int RecordedFilesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(titles.size());
}

QVariant RecordedFilesModel::data(const QModelIndex& index, int role) const
{
    const RecordedFile* shown = file(index.row());
    if (!shown)
        return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() >= 4 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        return QLocale().toString(QDateTime::fromString(shown->createdAt, Qt::ISODate), QLocale::ShortFormat);
    case 1:
        return QLocale().toString(shown->collectionDate, QLocale::ShortFormat);
    case 2:
        return QDir::toNativeSeparators(shown->path);
    case 3:
        return shown->messageVersion;
    case 4:
        return QLocale().toString(shown->count);
    case 5:
        return centsText(shown->totalCents);
    default:
        return {};
    }
}

QVariant RecordedFilesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= int(titles.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(titles[size_t(section)]);
}
