#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class ReadableFile;

// A workbook's file, opened once and read-only. The check that it is a regular file and both readers work on
// this open file, so that nothing put in its place meanwhile (a pipe, a link to a device) is ever read or
// waited on. Copies share the one open file, which is closed when the last of them goes.
class WorkbookFile
{
public:
    // Throws ZelvoraError naming the file and the reason when it cannot be opened, or names no regular file
    // (a folder, a pipe, a device: refused at once, never waited on).
    static WorkbookFile open(const QString& path);

    const QString& path() const { return m_path; }
    const ReadableFile& file() const { return *m_file; }
    // Its size when it was opened.
    qint64 size() const;
    // The first bytes of the file, at most eight, which tell its format.
    QByteArray head() const;
    // Up to count bytes from offset into out: the number read, fewer only at the end. Throws ZelvoraError
    // naming the file and the system's reason when it cannot be read.
    qint64 readAt(qint64 offset, char* out, qint64 count) const;

private:
    WorkbookFile(QString path, std::shared_ptr<const ReadableFile> file);

    QString m_path;
    std::shared_ptr<const ReadableFile> m_file;
};
