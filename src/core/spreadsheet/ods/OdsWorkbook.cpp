/*
 * Opens an OpenDocument package as a Workbook, refusing it in the constructor when the manifest
 * marks content.xml as encrypted. Each request for a sheet then streams content.xml anew through
 * readOdsCells, into a SparseWorksheet for sheet() or through a RowAssembler for readRows(), and
 * closes with finish().
 */
#include "core/spreadsheet/ods/OdsWorkbook.h"

#include "core/spreadsheet/RowAssembler.h"
#include "core/spreadsheet/SparseWorksheet.h"
#include "core/spreadsheet/WorkbookErrors.h"
#include "core/spreadsheet/ods/OdsSheetReader.h"
#include "core/spreadsheet/zip/XmlStream.h"
#include "core/spreadsheet/zip/ZipPackage.h"

namespace {

// Whether the manifest says that content.xml is encrypted: its bytes are then no XML.
class ManifestHandler final : public XmlHandler
{
public:
    void startElement(std::string_view name, const XmlAttributes& attributes) override
    {
        // The flag ties encryption-data to the file-entry around it, so another encrypted part
        // does not refuse the workbook.
        if (name == "file-entry")
            m_inContent = attributes.value("full-path") == "content.xml";
        else if (name == "encryption-data" && m_inContent)
            encrypted = true;
    }
    void endElement(std::string_view name) override
    {
        if (name == "file-entry")
            m_inContent = false;
    }

    bool encrypted = false;

private:
    bool m_inContent = false;
};

class OdsWorkbook : public Workbook
{
public:
    OdsWorkbook(std::unique_ptr<const ZipPackage> package, Progress* progress)
        : m_package(std::move(package))
        , m_noSharedStrings(std::make_shared<SharedStrings>(m_package->path()))
        , m_progress(progress)
    {
        const QString manifest = QStringLiteral("META-INF/manifest.xml");
        // A package without a manifest is opened without this check.
        if (!m_package->contains(manifest))
            return;
        ManifestHandler handler;
        parseXmlPart(*m_package, manifest, handler);
        if (handler.encrypted)
            throw encryptedWorkbook(m_package->path());
    }

    std::unique_ptr<Worksheet> sheet(qint32 position) const override
    {
        auto sheet = std::make_unique<SparseWorksheet>(m_package->path(), m_noSharedStrings);
        readOdsCells(*m_package, position, *sheet, m_progress);
        sheet->finish();
        return sheet;
    }

    // A sheet's rows stand in ascending order: they go to the sink as they are read.
    void readRows(qint32 position, RowSink& sink) const override
    {
        RowAssembler rows(m_package->path(), nullptr, sink);
        // Null switches off progress reports; the reader tests for it before reporting.
        readOdsCells(*m_package, position, rows, nullptr);
        rows.finish();
    }

private:
    // Must stay declared before m_noSharedStrings, whose initializer already uses the package's
    // path.
    const std::unique_ptr<const ZipPackage> m_package;
    const std::shared_ptr<const SharedStrings> m_noSharedStrings;
    // Not owned, and used at each sheet() call, so when given it must outlive the workbook.
    Progress* const m_progress;
};

} // namespace

std::unique_ptr<Workbook> openOdsWorkbook(std::unique_ptr<const ZipPackage> package, Progress* progress)
{
    return std::make_unique<OdsWorkbook>(std::move(package), progress);
}
