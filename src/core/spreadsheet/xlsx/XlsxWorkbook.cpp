#include "core/spreadsheet/xlsx/XlsxWorkbook.h"

#include "core/spreadsheet/RowAssembler.h"
#include "core/spreadsheet/SparseWorksheet.h"
#include "core/spreadsheet/WorkbookErrors.h"
#include "core/spreadsheet/xlsx/XlsxRelationships.h"
#include "core/spreadsheet/xlsx/XlsxSheetReader.h"
#include "core/spreadsheet/xlsx/XlsxWorkbookParts.h"
#include "core/spreadsheet/zip/ZipPackage.h"

#include <system_error>
#include <thread>

namespace {

struct SheetInfo
{
    QString name;
    QString type; // relationship type: "worksheet", "chartsheet", "dialogsheet", ...
    QString part;
};

QString whatTheSheetIs(const QString& type)
{
    if (type == u"chartsheet")
        return QStringLiteral("een grafiekblad");
    if (type == u"dialogsheet")
        return QStringLiteral("een dialoogblad");
    if (type == u"macrosheet" || type == u"xlMacrosheet" || type == u"xlIntlMacrosheet")
        return QStringLiteral("een macroblad");
    return QStringLiteral("een blad van het soort \"%1\"").arg(excerpt(type));
}

// The target of a relationship that a part has at most once; empty when it has none. Two different ones
// would leave the choice to the order of a table, and so to chance.
QString singleTarget(const QHash<QString, XlsxRelationship>& relationships, QStringView type,
    const QString& path, const QString& source)
{
    QString target;
    for (const XlsxRelationship& relationship : relationships) {
        if (relationship.type != type || relationship.target == target)
            continue;
        if (!target.isEmpty())
            throw damagedWorkbook(path,
                QStringLiteral("%1 verwijst naar meer dan één onderdeel van het soort %2")
                    .arg(source.isEmpty() ? QStringLiteral("het pakket") : source, type));
        target = relationship.target;
    }
    return target;
}

class XlsxWorkbook : public Workbook
{
public:
    XlsxWorkbook(std::unique_ptr<const ZipPackage> package, Progress* progress)
        : m_ownedPackage(std::move(package))
        , m_package(*m_ownedPackage)
        , m_sharedStrings(std::make_shared<SharedStrings>(m_package.path()))
        , m_progress(progress)
    {
        const QString& path = m_package.path();
        const QString workbookPart
            = singleTarget(readRelationships(m_package, QString()), u"officeDocument", path, QString());
        if (workbookPart.isEmpty() || !m_package.contains(workbookPart))
            throw notAWorkbook(path);
        if (workbookPart.endsWith(u".bin", Qt::CaseInsensitive))
            throw binaryWorkbook(path);

        const XlsxWorkbookPart workbook = readWorkbookPart(m_package, workbookPart);
        m_date1904 = workbook.date1904;
        const auto relationships = readRelationships(m_package, workbookPart);
        for (const XlsxSheetEntry& entry : workbook.sheets) {
            const auto found = relationships.constFind(entry.relationshipId);
            if (found == relationships.cend())
                throw damagedWorkbook(path,
                    QStringLiteral("het blad \"%1\" verwijst naar een onbekende relatie \"%2\"")
                        .arg(excerpt(entry.name), excerpt(entry.relationshipId)));
            m_sheets.push_back({ entry.name, found->type, found->target });
        }
        // Each read once, however often the relationships name them.
        if (const QString styles = singleTarget(relationships, u"styles", path, workbookPart);
            !styles.isEmpty())
            m_formatKinds = readCellFormatKinds(m_package, styles);
        if (const QString strings = singleTarget(relationships, u"sharedStrings", path, workbookPart);
            !strings.isEmpty())
            startReadingSharedStrings(strings);
    }

    ~XlsxWorkbook() override
    {
        if (m_sharedStringsReader.joinable())
            m_sharedStringsReader.join();
    }

    // A whole sheet counts the shared strings into the memory it keeps: they are read first.
    std::unique_ptr<Worksheet> sheet(qint32 position) const override
    {
        m_sharedStrings->waitUntilComplete();
        auto sheet = std::make_unique<SparseWorksheet>(m_package.path(), m_sharedStrings);
        readXlsxCells(m_package, worksheetPart(position), cellContext(m_progress), *sheet);
        sheet->finish();
        return sheet;
    }

    // The rows go to the sink as the part is read, while the shared strings are still being read; the
    // progress then is the sink's to tell.
    void readRows(qint32 position, RowSink& sink) const override
    {
        bool inOrder = false;
        try {
            const QString& part = worksheetPart(position);
            inOrder = handRowsAsRead(m_package.path(), m_sharedStrings.get(), sink,
                [&](CellSink& cells) { readXlsxCells(m_package, part, cellContext(nullptr), cells); });
        } catch (...) {
            // A damaged shared string table is told first, as when it was read before the sheet.
            m_sharedStrings->waitUntilComplete();
            throw;
        }
        if (!inOrder)
            Workbook::readRows(position, sink);
        // The table's damage may lie further down than any text the sheet names.
        m_sharedStrings->waitUntilComplete();
    }

private:
    const QString& worksheetPart(qint32 position) const
    {
        if (position < 1 || size_t(position) > m_sheets.size())
            throw noSuchSheet(m_package.path(), position, qsizetype(m_sheets.size()));
        const SheetInfo& info = m_sheets[size_t(position - 1)];
        if (info.type != u"worksheet")
            throw notAWorksheet(m_package.path(), position, info.name, whatTheSheetIs(info.type));
        return info.part;
    }

    // On a thread of their own, so that the sheet is read meanwhile; read here when no thread can be had.
    void startReadingSharedStrings(const QString& part)
    {
        auto strings = std::make_shared<SharedStrings>(m_package.path());
        m_sharedStrings = strings;
        strings->startFilling(m_progress);
        try {
            m_sharedStringsReader = std::thread([&package = m_package, strings, part] {
                try {
                    readSharedStrings(package, part, *strings);
                    strings->finishFilling(nullptr);
                } catch (...) {
                    strings->finishFilling(std::current_exception());
                }
            });
        } catch (const std::system_error&) {
            strings->finishFilling(nullptr);
            readSharedStrings(m_package, part, *strings, m_progress);
        }
    }

    XlsxCellContext cellContext(Progress* progress) const
    {
        return { m_sharedStrings, m_formatKinds, m_date1904, progress };
    }

    const std::unique_ptr<const ZipPackage> m_ownedPackage;
    const ZipPackage& m_package;
    std::vector<SheetInfo> m_sheets;
    std::shared_ptr<const SharedStrings> m_sharedStrings;
    std::vector<NumberFormatKind> m_formatKinds;
    bool m_date1904 = false;
    Progress* m_progress;
    std::thread m_sharedStringsReader;
};

} // namespace

std::unique_ptr<Workbook> openXlsxWorkbook(std::unique_ptr<const ZipPackage> package, Progress* progress)
{
    return std::make_unique<XlsxWorkbook>(std::move(package), progress);
}
