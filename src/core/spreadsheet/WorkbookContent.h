#pragma once

#include "core/spreadsheet/WorkbookFile.h"

#include <QByteArray>
#include <memory>

class ZipPackage;

// What an open workbook file shows of its format, looked at once: its first bytes and, when it is a zip file,
// its entries. The format table asks it; the reader of the format found takes the package over.
class WorkbookContent
{
public:
    explicit WorkbookContent(WorkbookFile file);
    ~WorkbookContent();
    WorkbookContent(const WorkbookContent&) = delete;
    WorkbookContent& operator=(const WorkbookContent&) = delete;

    const WorkbookFile& file() const { return m_file; }
    bool startsWith(QByteArrayView bytes) const { return m_head.startsWith(bytes); }
    const QByteArray& head() const { return m_head; }
    // Whether the file is a zip file that holds entry. Throws ZelvoraError when it begins as a zip file but
    // cannot be read as one.
    bool holdsEntry(const QString& entry) const;
    // Whether the zip file's entry holds exactly bytes (a short marker such as a mimetype).
    bool entryHolds(const QString& entry, QByteArrayView bytes) const;
    // The zip package, for the reader to keep; the content knows no entry after.
    std::unique_ptr<const ZipPackage> takePackage();

private:
    const ZipPackage* package() const;

    WorkbookFile m_file;
    QByteArray m_head;
    mutable std::unique_ptr<const ZipPackage> m_package; // opened on the first question about an entry
};
