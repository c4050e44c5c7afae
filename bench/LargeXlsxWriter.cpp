#include "LargeXlsxWriter.h"

#include "core/document/BankChecks.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <stdexcept>
#include <zip.h>

namespace {

const char* const mainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* const relNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

const char* const packageRels
    = R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
const char* const workbookRels
    = R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>)";

QString workbookXml()
{
    return QStringLiteral(
        R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="%1" xmlns:r="%2"><sheets>)"
        R"(<sheet name="Debiteuren" sheetId="1" r:id="rId1"/></sheets></workbook>)")
        .arg(QLatin1String(mainNs), QLatin1String(relNs));
}

// A Belgian IBAN at bank 539 for account number r, with its national and its IBAN check digits, written in
// groups of four as people type it.
QString belgianIban(int r)
{
    const QString account = QStringLiteral("539") + QString::number(r).rightJustified(7, u'0');
    const qint64 national = account.toLongLong() % 97;
    const QString bban = account + QString::number(national == 0 ? 97 : national).rightJustified(2, u'0');
    const int check = 98 - mod97(QString(bban + QStringLiteral("BE00")));
    const QString iban = QStringLiteral("BE") + QString::number(check).rightJustified(2, u'0') + bban;
    return iban.first(4) + u' ' + iban.sliced(4, 4) + u' ' + iban.sliced(8, 4) + u' ' + iban.sliced(12);
}

// Style 1: a date (built-in 14); style 2: a euro amount.
QString stylesXml()
{
    return QStringLiteral(
        R"(<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="%1">)"
        R"(<numFmts count="1"><numFmt numFmtId="164" formatCode="#,##0.00\ &quot;€&quot;"/></numFmts>)"
        R"(<cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/></cellXfs>)"
        R"(</styleSheet>)")
        .arg(QLatin1String(mainNs));
}

class PartFile
{
public:
    explicit PartFile(const QString& path)
        : m_file(path)
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write " + path.toStdString());
        m_out.setDevice(&m_file);
    }
    QTextStream& out() { return m_out; }

private:
    QFile m_file;
    QTextStream m_out;
};

void addFile(zip_t* archive, const char* name, const QString& path)
{
    zip_source_t* source = zip_source_file(archive, QFile::encodeName(path).constData(), 0, -1);
    if (!source || zip_file_add(archive, name, source, ZIP_FL_OVERWRITE) < 0) {
        zip_source_free(source);
        throw std::runtime_error(std::string("cannot add ") + name);
    }
}

void addText(zip_t* archive, const char* name, const QString& text, const QString& scratchFolder)
{
    const QString path = scratchFolder + QLatin1Char('/') + QString::fromLatin1(name).replace(u'/', u'_');
    PartFile(path).out() << text;
    addFile(archive, name, path);
}

} // namespace

void writeLargeXlsx(const QString& path, int rows)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QString sheetPath = folder + QStringLiteral("/sheet1.part");
    const QString stringsPath = folder + QStringLiteral("/sharedStrings.part");
    {
        PartFile sheet(sheetPath);
        PartFile strings(stringsPath);
        QTextStream& s = sheet.out();
        QTextStream& t = strings.out();
        s << R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns=")" << mainNs << R"("><sheetData>)";
        t << R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns=")" << mainNs << R"(">)";
        // Shared strings 0..3 are common to all rows; each row adds four of its own.
        t << "<si><t>BE</t></si><si><t>GEBABEBB</t></si><si><t>FRST</t></si><si><t>RCUR</t></si>";
        int next = 4;
        for (int r = 1; r <= rows; ++r) {
            const int name = next++, street = next++, iban = next++, reference = next++;
            t << "<si><t>Klant " << r << " Janssens</t></si>"
              << "<si><t>Kerkstraat " << r << "</t></si>"
              << "<si><t>" << belgianIban(r) << "</t></si>"
              << "<si><r><t xml:space=\"preserve\">Factuur </t></r><r><t>" << r << "</t></r></si>";
            s << "<row r=\"" << r << "\">"
              << "<c r=\"A" << r << "\"><v>" << (100000 + r) << "</v></c>"
              << "<c r=\"B" << r << "\" t=\"s\"><v>" << name << "</v></c>"
              << "<c r=\"C" << r << "\" t=\"s\"><v>" << street << "</v></c>"
              << "<c r=\"D" << r << "\" t=\"inlineStr\"><is><t>1000 Brussel</t></is></c>"
              << "<c r=\"E" << r << "\" t=\"s\"><v>0</v></c>"
              << "<c r=\"F" << r << "\"/>"
              << "<c r=\"G" << r << "\" t=\"s\"><v>" << iban << "</v></c>"
              << "<c r=\"H" << r << "\" t=\"s\"><v>1</v></c>"
              << "<c r=\"I" << r << "\" s=\"2\"><v>" << (r % 997) + 0.5 << "</v></c>"
              << "<c r=\"J" << r << "\" t=\"s\"><v>" << (r % 5 == 0 ? 2 : 3) << "</v></c>"
              << "<c r=\"K" << r << "\" t=\"s\"><v>" << reference << "</v></c>"
              << "<c r=\"L" << r << "\" s=\"1\"><v>" << 40000 + r % 3000 << "</v></c>"
              << "</row>";
        }
        s << "</sheetData></worksheet>";
        t << "</sst>";
    }

    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot create " + path.toStdString());
    addText(archive, "_rels/.rels", QString::fromLatin1(packageRels), folder);
    addText(archive, "xl/workbook.xml", workbookXml(), folder);
    addText(archive, "xl/_rels/workbook.xml.rels", QString::fromLatin1(workbookRels), folder);
    addText(archive, "xl/styles.xml", stylesXml(), folder);
    addFile(archive, "xl/worksheets/sheet1.xml", sheetPath);
    addFile(archive, "xl/sharedStrings.xml", stringsPath);
    if (zip_close(archive) < 0) {
        zip_discard(archive);
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}
