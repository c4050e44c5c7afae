#include "core/import/Workbook.h"

#include "core/import/WorkbookErrors.h"
#include "core/import/XlsWorkbook.h"
#include "core/import/XlsxWorkbook.h"

#include <QFile>

std::unique_ptr<Workbook> Workbook::open(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw workbookCannotBeOpened(path, file.errorString());
    const QByteArray head = file.read(8);
    file.close();

    // The first bytes tell the format; the name may lie.
    static const QByteArray compoundFile("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (head.startsWith("PK"))
        return openXlsxWorkbook(path);
    if (head == compoundFile)
        return openXlsWorkbook(path);
    throw notAWorkbook(path);
}
