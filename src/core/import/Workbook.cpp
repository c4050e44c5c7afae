#include "core/import/Workbook.h"

#include "core/common/SystemErrorReason.h"
#include "core/import/WorkbookErrors.h"
#include "core/import/XlsWorkbook.h"
#include "core/import/XlsxWorkbook.h"

#include <QFile>
#include <cerrno>
#include <cstdio>

namespace {

// The first bytes of the file, read through the C library so that errno names the cause of a failure.
QByteArray readHead(const QString& path, qsizetype length)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        std::fopen(QFile::encodeName(path).constData(), "rb"), std::fclose);
    if (!file)
        throw workbookCannotBeOpened(path, systemErrorReason(errno));
    QByteArray head(length, '\0');
    head.resize(qsizetype(std::fread(head.data(), 1, size_t(length), file.get())));
    // A folder opens, but reading it fails.
    if (std::ferror(file.get()))
        throw workbookCannotBeOpened(path, systemErrorReason(errno));
    return head;
}

} // namespace

std::unique_ptr<Workbook> Workbook::open(const QString& path)
{
    const QByteArray head = readHead(path, 8);

    // The first bytes tell the format; the name may lie.
    static const QByteArray compoundFile("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (head.startsWith("PK"))
        return openXlsxWorkbook(path);
    if (head == compoundFile)
        return openXlsWorkbook(path);
    throw notAWorkbook(path);
}
