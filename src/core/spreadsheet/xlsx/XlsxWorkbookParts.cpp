#include "core/spreadsheet/xlsx/XlsxWorkbookParts.h"

#include "core/common/Progress.h"
#include "core/spreadsheet/WorkbookErrors.h"
#include "core/spreadsheet/xlsx/XlsxRichText.h"
#include "core/spreadsheet/xlsx/XlsxValues.h"
#include "core/spreadsheet/zip/XmlStream.h"
#include "core/spreadsheet/zip/ZipPackage.h"

#include <QHash>
#include <charconv>

namespace {

class WorkbookHandler final : public XmlHandler
{
public:
    XlsxWorkbookPart result;

    WorkbookHandler(const ZipPackage& package, const QString& part)
        : m_package(package)
        , m_part(part)
    {
    }

    void startElement(std::string_view name, const XmlAttributes& attributes) override
    {
        if (name == "sheet") {
            if (qsizetype(result.sheets.size()) == maxSheets)
                throw damaged(QStringLiteral("meer dan %1 bladen").arg(maxSheets));
            XlsxSheetEntry entry { attributes.text("name"), attributes.text("id") };
            m_listed += entry.name.size() + entry.relationshipId.size();
            if (m_listed > maxListedLength)
                throw tooManyListedNames(m_package.path(), m_part);
            result.sheets.push_back(std::move(entry));
        } else if (name == "workbookPr") {
            const auto date1904 = attributes.value("date1904");
            result.date1904 = date1904 == "1" || date1904 == "true";
        }
    }
    void endElement(std::string_view) override { }

private:
    ZelvoraError damaged(const QString& reason) const
    {
        return damagedPart(m_package.path(), m_part, reason);
    }

    const ZipPackage& m_package;
    const QString& m_part;
    qsizetype m_listed = 0;
};

class StylesHandler final : public XmlHandler
{
public:
    StylesHandler(const ZipPackage& package, const QString& part)
        : m_package(package)
        , m_part(part)
    {
    }

    QHash<int, QString> formatCodes;
    std::vector<int> cellFormatIds;

    void startElement(std::string_view name, const XmlAttributes& attributes) override
    {
        if (name == "numFmts") {
            m_inNumFmts = true;
        } else if (name == "numFmt" && m_inNumFmts) {
            if (++m_numberFormats > maxCellFormats)
                throw damaged(QStringLiteral("meer dan %1 getalnotaties").arg(maxCellFormats));
            const int id = formatId(attributes);
            const QString code = attributes.text("formatCode");
            if (code.size() > maxFormatCodeLength)
                throw damaged(QStringLiteral("getalnotatie %1 is langer dan %2 tekens")
                                  .arg(id)
                                  .arg(maxFormatCodeLength));
            formatCodes.insert(id, code);
        } else if (name == "cellXfs") {
            m_inCellXfs = true;
        } else if (name == "xf" && m_inCellXfs) {
            if (qsizetype(cellFormatIds.size()) == maxCellFormats)
                throw damaged(QStringLiteral("meer dan %1 celopmaken").arg(maxCellFormats));
            cellFormatIds.push_back(formatId(attributes));
        }
    }
    void endElement(std::string_view name) override
    {
        if (name == "numFmts")
            m_inNumFmts = false;
        else if (name == "cellXfs")
            m_inCellXfs = false;
    }

private:
    // 0 (General) when absent. Read leniently, a damaged id would give the cells another format's kind.
    int formatId(const XmlAttributes& attributes) const
    {
        int id = 0;
        if (const auto value = attributes.value("numFmtId")) {
            const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), id);
            if (error != std::errc() || end != value->data() + value->size())
                throw damaged(
                    QStringLiteral("ongeldig opmaaknummer \"%1\"").arg(excerpt(attributes.text("numFmtId"))));
        }
        return id;
    }

    ZelvoraError damaged(const QString& reason) const
    {
        return damagedPart(m_package.path(), m_part, reason);
    }

    const ZipPackage& m_package;
    const QString& m_part;
    bool m_inNumFmts = false;
    bool m_inCellXfs = false;
    qsizetype m_numberFormats = 0;
};

class SharedStringsHandler final : public XmlHandler
{
public:
    SharedStringsHandler(
        const ZipPackage& package, const QString& part, SharedStrings& strings, Progress* progress)
        : m_strings(strings)
        , m_package(package)
        , m_part(part)
        , m_progress(progress)
    {
    }

    void startElement(std::string_view name, const XmlAttributes& attributes) override
    {
        // An entry inside another would count as two and move every later entry's number.
        if (name == "si" && m_inItem)
            throw damaged(QStringLiteral("bevat een andere"));
        if (name == "si")
            m_inItem = true;
        else if (m_inItem)
            m_item.startElement(name, attributes);
    }
    void endElement(std::string_view name) override
    {
        if (name == "si") {
            m_inItem = false;
            if (const auto ascii = m_item.ascii())
                m_strings.addAscii(*ascii);
            else
                m_strings.add(m_item.text());
            m_item.clear();
            if (m_progress)
                m_progress->report(Progress::Stage::TextsOpened, m_strings.size());
        } else if (m_inItem) {
            m_item.endElement(name);
            refuseTooLong();
        }
    }
    void characters(std::string_view text) override
    {
        m_item.characters(text);
        refuseTooLong();
    }

private:
    void refuseTooLong() const
    {
        if (m_item.tooLong())
            throw damaged(QStringLiteral("is langer dan %1 tekens").arg(maxTextLength));
    }

    // What is wrong with the entry being read.
    ZelvoraError damaged(const QString& what) const
    {
        return damagedPart(m_package.path(), m_part,
            QStringLiteral("gedeelde tekst %1 %2").arg(QString::number(m_strings.size()), what));
    }

    SharedStrings& m_strings;
    const ZipPackage& m_package;
    const QString& m_part;
    Progress* m_progress;
    XlsxRichText m_item;
    bool m_inItem = false;
};

} // namespace

XlsxWorkbookPart readWorkbookPart(const ZipPackage& package, const QString& part)
{
    WorkbookHandler handler(package, part);
    parseXmlPart(package, part, handler);
    return std::move(handler.result);
}

std::vector<NumberFormatKind> readCellFormatKinds(const ZipPackage& package, const QString& stylesPart)
{
    StylesHandler handler(package, stylesPart);
    parseXmlPart(package, stylesPart, handler);
    return cellFormatKinds(handler.cellFormatIds,
        [&](int id) { return classifyNumberFormat(id, handler.formatCodes.value(id)); });
}

void readSharedStrings(
    const ZipPackage& package, const QString& part, SharedStrings& strings, Progress* progress)
{
    SharedStringsHandler handler(package, part, strings, progress);
    parseXmlPart(package, part, handler);
}
