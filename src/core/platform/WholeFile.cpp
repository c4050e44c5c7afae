/*
 * Writes bytes already in memory through a WholeFileWriter in one piece; the two functions differ
 * only in whether publishing may replace an existing target.
 */
#include "core/platform/WholeFile.h"

void writeFileWhole(const QString& path, const QByteArray& bytes)
{
    WholeFileWriter writer(path);
    writer.write(std::string_view(bytes.constData(), size_t(bytes.size())));
    writer.publishReplacing();
}

bool writeNewFileWhole(const QString& path, const QByteArray& bytes)
{
    WholeFileWriter writer(path);
    writer.write(std::string_view(bytes.constData(), size_t(bytes.size())));
    return writer.publishNew();
}
