#include "core/spreadsheet/WorkbookFormats.h"

#include "core/spreadsheet/Workbook.h"
#include "core/spreadsheet/WorkbookContent.h"
#include "core/spreadsheet/WorkbookErrors.h"
#include "core/spreadsheet/ods/OdsWorkbook.h"
#include "core/spreadsheet/xls/XlsWorkbook.h"
#include "core/spreadsheet/xlsx/XlsxWorkbook.h"
#include "core/spreadsheet/zip/ZipPackage.h"

namespace {

const QByteArray compoundFileSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// A BIFF stream of Excel 2.x to 4.0 (or of a later version) on its own, without a compound file around it: it
// begins with a BOF record, 0x0009, 0x0209, 0x0409 or 0x0809, and its length.
bool isBareBiffStream(const WorkbookContent& content)
{
    const QByteArray& head = content.head();
    return head.size() >= 4 && head[0] == '\x09' && QByteArrayView("\x00\x02\x04\x08", 4).contains(head[1])
        && head[3] == '\x00';
}

// Constant, so that texts made during static initialization (the command-line help) may ask it.
constexpr WorkbookFormat formats[] = {
    { QLatin1StringView(".xls"),
        [](const WorkbookContent& content) { return content.head() == compoundFileSignature; },
        [](WorkbookContent& content, Progress*) { return openXlsWorkbook(content.file()); }, nullptr },
    { QLatin1StringView(".xlsx"),
        [](const WorkbookContent& content) { return content.holdsEntry(QStringLiteral("xl/workbook.xml")); },
        [](WorkbookContent& content, Progress* progress) {
            return openXlsxWorkbook(content.takePackage(), progress);
        },
        nullptr },
    { QLatin1StringView(".ods"),
        [](const WorkbookContent& content) {
            return content.entryHolds(QStringLiteral("mimetype"), odsMimetype);
        },
        [](WorkbookContent& content, Progress* progress) {
            return openOdsWorkbook(content.takePackage(), progress);
        },
        nullptr },
    // Excel 2.x to 4.0 kept their sheets in a bare BIFF stream.
    { QLatin1StringView(".xls"), isBareBiffStream, nullptr, workbookFormatTooOld },
    { QLatin1StringView(".xlsb"),
        [](const WorkbookContent& content) { return content.holdsEntry(QStringLiteral("xl/workbook.bin")); },
        nullptr, binaryWorkbook },
};

} // namespace

const WorkbookFormat* recognisedFormat(const WorkbookContent& content)
{
    for (const WorkbookFormat& format : formats) {
        if (format.recognises(content))
            return &format;
    }
    return nullptr;
}

QStringList readableExtensions()
{
    QStringList extensions;
    for (const WorkbookFormat& format : formats) {
        if (format.open && !extensions.contains(format.extension))
            extensions.append(format.extension);
    }
    return extensions;
}

QString readableExtensionsInWords(QStringView suffix)
{
    QStringList named;
    for (const QString& extension : readableExtensions())
        named.append(extension + suffix.toString());
    const QString last = named.takeLast();
    return named.isEmpty() ? last : named.join(QStringLiteral(", ")) + QStringLiteral(" of ") + last;
}

QString readableExtensionPatterns()
{
    QStringList patterns;
    for (const QString& extension : readableExtensions())
        patterns.append(u'*' + extension);
    return patterns.join(u' ');
}
