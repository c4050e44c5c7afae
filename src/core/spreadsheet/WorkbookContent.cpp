#include "core/spreadsheet/WorkbookContent.h"

#include "core/spreadsheet/zip/ZipPackage.h"

WorkbookContent::WorkbookContent(WorkbookFile file)
    : m_file(std::move(file))
    , m_head(m_file.head())
{
}

WorkbookContent::~WorkbookContent() = default;

const ZipPackage* WorkbookContent::package() const
{
    if (!m_package && startsWith("PK"))
        m_package = std::make_unique<const ZipPackage>(m_file);
    return m_package.get();
}

bool WorkbookContent::holdsEntry(const QString& entry) const
{
    const ZipPackage* zip = package();
    return zip && zip->contains(entry);
}

bool WorkbookContent::entryHolds(const QString& entry, QByteArrayView bytes) const
{
    if (!holdsEntry(entry))
        return false;
    // One byte more than the marker, so that a longer entry is told apart without reading it whole.
    QByteArray held(bytes.size() + 1, '\0');
    qsizetype filled = 0;
    package()->read(
        entry, [&] { return std::span<char>(held.data() + filled, size_t(held.size() - filled)); },
        [&](size_t count) {
            filled += qsizetype(count);
            return filled < held.size();
        });
    return QByteArrayView(held.constData(), filled) == bytes;
}

std::unique_ptr<const ZipPackage> WorkbookContent::takePackage()
{
    package();
    return std::move(m_package);
}
