#include "core/spreadsheet/WorkbookFile.h"

#include "core/platform/ReadableFile.h"
#include "core/spreadsheet/WorkbookErrors.h"

#include <utility>

WorkbookFile WorkbookFile::open(const QString& path)
{
    auto file = std::make_shared<ReadableFile>(ReadableFile::open(path));
    if (!file->isOpen())
        throw workbookCannotBeOpened(path, file->error().reason());
    return WorkbookFile(path, std::move(file));
}

WorkbookFile::WorkbookFile(QString path, std::shared_ptr<const ReadableFile> file)
    : m_path(std::move(path))
    , m_file(std::move(file))
{
}

qint64 WorkbookFile::size() const { return m_file->size(); }

QByteArray WorkbookFile::head() const
{
    char head[8];
    return QByteArray(head, readAt(0, head, sizeof head));
}

qint64 WorkbookFile::readAt(qint64 offset, char* out, qint64 count) const
{
    std::optional<SystemError> failure;
    const qint64 read = m_file->readAt(offset, out, count, failure);
    if (read < 0)
        throw workbookCannotBeOpened(m_path, failure->reason());
    return read;
}
