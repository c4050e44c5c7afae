#include "core/spreadsheet/xls/XlsWorkbook.h"

#include "core/spreadsheet/RowAssembler.h"
#include "core/spreadsheet/WorkbookErrors.h"
#include "core/spreadsheet/xls/BiffRecordReader.h"
#include "core/spreadsheet/xls/CompoundFile.h"
#include "core/spreadsheet/xls/CompoundFileDamage.h"
#include "core/spreadsheet/xls/XlsGlobals.h"
#include "core/spreadsheet/xls/XlsWorksheet.h"

#include <optional>

namespace {
ZelvoraError unreadable(const QString& path, const BiffFormatError& error)
{
    switch (error.kind()) {
    case BiffFormatError::Kind::Encrypted:
        return encryptedWorkbook(path);
    case BiffFormatError::Kind::OlderThanBiff8:
        return workbookFormatTooOld(path);
    case BiffFormatError::Kind::Damaged:
        break;
    }
    return damagedWorkbook(path, error.detail());
}

QString whatTheSheetIs(quint8 type)
{
    switch (type) {
    case XlsGlobals::Sheet::MacroSheet:
        return QStringLiteral("een macroblad");
    case XlsGlobals::Sheet::Chart:
        return QStringLiteral("een grafiekblad");
    case XlsGlobals::Sheet::VisualBasicModule:
        return QStringLiteral("een Visual Basic-module");
    }
    return QStringLiteral("een blad van het soort %1").arg(type);
}

ZelvoraError damagedContainer(const QString& path)
{
    return damagedWorkbook(path, QStringLiteral("de samengestelde bestandsstructuur is onleesbaar"));
}

class XlsWorkbook : public Workbook
{
public:
    XlsWorkbook(QString path, CompoundStream stream)
        : m_path(std::move(path))
        , m_reader(std::move(stream))
    {
        try {
            m_globals = readXlsGlobals(m_reader, m_path);
        } catch (const BiffFormatError& error) {
            throw unreadable(m_path, error);
        }
    }

    std::unique_ptr<Worksheet> sheet(qint32 position) const override
    {
        const XlsGlobals::Sheet& entry = worksheetEntry(position);
        std::unique_ptr<Worksheet> sheet;
        try {
            m_reader.seek(entry.offset);
            sheet = readXlsWorksheet(m_reader, m_globals, m_path);
        } catch (const BiffFormatError& error) {
            throw unreadable(m_path, error);
        }
        if (!sheet)
            throw dialogSheetRefused(position, entry);
        return sheet;
    }

    // The rows go to the sink as the sheet is read, as its records list them row after row.
    void readRows(qint32 position, RowSink& sink) const override
    {
        const XlsGlobals::Sheet& entry = worksheetEntry(position);
        bool worksheet = true;
        bool inOrder = false;
        try {
            m_reader.seek(entry.offset);
            inOrder = handRowsAsRead(m_path, m_globals.sharedStrings.get(), sink,
                [&](CellSink& cells) { worksheet = readXlsCells(m_reader, m_globals, cells); });
        } catch (const BiffFormatError& error) {
            throw unreadable(m_path, error);
        }
        if (!worksheet)
            throw dialogSheetRefused(position, entry);
        if (!inOrder)
            Workbook::readRows(position, sink);
    }

private:
    const XlsGlobals::Sheet& worksheetEntry(qint32 position) const
    {
        if (position < 1 || size_t(position) > m_globals.sheets.size())
            throw noSuchSheet(m_path, position, qsizetype(m_globals.sheets.size()));
        const XlsGlobals::Sheet& entry = m_globals.sheets[size_t(position) - 1];
        if (entry.type != XlsGlobals::Sheet::Worksheet)
            throw notAWorksheet(m_path, position, entry.name, whatTheSheetIs(entry.type));
        return entry;
    }

    ZelvoraError dialogSheetRefused(qint32 position, const XlsGlobals::Sheet& entry) const
    {
        return notAWorksheet(m_path, position, entry.name, QStringLiteral("een dialoogblad"));
    }

    QString m_path;
    mutable BiffRecordReader m_reader;
    XlsGlobals m_globals;
};
}

std::unique_ptr<Workbook> openXlsWorkbook(const WorkbookFile& workbookFile)
{
    const QString& path = workbookFile.path();
    std::optional<CompoundStream> stream;
    try {
        const CompoundFile container = CompoundFile::read(workbookFile);
        stream = container.stream(u"Workbook");
        // Excel 5.0 and 95 named the stream "Book".
        if (!stream && container.stream(u"Book"))
            throw workbookFormatTooOld(path);
    } catch (const CompoundFileDamage&) {
        throw damagedContainer(path);
    }
    if (!stream)
        throw notAWorkbook(path);
    return std::make_unique<XlsWorkbook>(path, std::move(*stream));
}
