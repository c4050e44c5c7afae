#include "core/import/XlsxWorkbookParts.h"

#include "core/import/WorkbookErrors.h"
#include "core/import/XlsxRichText.h"
#include "core/import/XlsxValues.h"
#include "core/import/XmlStream.h"
#include "core/import/ZipPackage.h"

#include <QHash>
#include <charconv>

namespace {

class WorkbookHandler : public XmlHandler
{
public:
    XlsxWorkbookPart result;

    void startElement(std::string_view name, const XmlAttributes& attributes) override
    {
        if (name == "sheet") {
            result.sheets.push_back({ attributes.text("name"), attributes.text("id") });
        } else if (name == "workbookPr") {
            const auto date1904 = attributes.value("date1904");
            result.date1904 = date1904 == "1" || date1904 == "true";
        }
    }
    void endElement(std::string_view) override { }
};

class StylesHandler : public XmlHandler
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
        if (name == "numFmts")
            m_inNumFmts = true;
        else if (name == "numFmt" && m_inNumFmts)
            formatCodes.insert(formatId(attributes), attributes.text("formatCode"));
        else if (name == "cellXfs")
            m_inCellXfs = true;
        else if (name == "xf" && m_inCellXfs)
            cellFormatIds.push_back(formatId(attributes));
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
                throw damagedWorkbook(m_package.path(),
                    QStringLiteral("%1: ongeldig opmaaknummer \"%2\"")
                        .arg(m_part, attributes.text("numFmtId")));
        }
        return id;
    }

    const ZipPackage& m_package;
    const QString& m_part;
    bool m_inNumFmts = false;
    bool m_inCellXfs = false;
};

class SharedStringsHandler : public XmlHandler
{
public:
    SharedStringsHandler(const ZipPackage& package, const QString& part)
        : m_package(package)
        , m_part(part)
    {
    }

    std::vector<QString> strings;

    void startElement(std::string_view name, const XmlAttributes& attributes) override
    {
        // An entry inside another would count as two and move every later entry's number.
        if (name == "si" && m_inItem)
            throw damagedWorkbook(m_package.path(),
                QStringLiteral("%1: gedeelde tekst %2 bevat een andere")
                    .arg(m_part, QString::number(strings.size())));
        if (name == "si")
            m_inItem = true;
        else if (m_inItem)
            m_item.startElement(name, attributes);
    }
    void endElement(std::string_view name) override
    {
        if (name == "si") {
            m_inItem = false;
            strings.push_back(m_item.take());
        } else if (m_inItem) {
            m_item.endElement(name);
        }
    }
    void characters(std::string_view text) override { m_item.characters(text); }

private:
    const ZipPackage& m_package;
    const QString& m_part;
    XlsxRichText m_item;
    bool m_inItem = false;
};

} // namespace

XlsxWorkbookPart readWorkbookPart(const ZipPackage& package, const QString& part)
{
    WorkbookHandler handler;
    parseXmlPart(package, part, handler);
    return std::move(handler.result);
}

std::vector<NumberFormatKind> readCellFormatKinds(const ZipPackage& package, const QString& stylesPart)
{
    StylesHandler handler(package, stylesPart);
    parseXmlPart(package, stylesPart, handler);
    std::vector<NumberFormatKind> kinds;
    kinds.reserve(handler.cellFormatIds.size());
    for (int id : handler.cellFormatIds)
        kinds.push_back(classifyNumberFormat(id, handler.formatCodes.value(id)));
    return kinds;
}

std::vector<QString> readSharedStrings(const ZipPackage& package, const QString& part)
{
    SharedStringsHandler handler(package, part);
    parseXmlPart(package, part, handler);
    return std::move(handler.strings);
}
