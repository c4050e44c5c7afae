/*
 * Writes text to a stream as UTF-8 and asks the system whether a stream is a terminal.
 */
#include "core/platform/Console.h"

#include <unistd.h>

void writeText(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

bool isTerminal(std::FILE* stream) { return isatty(fileno(stream)) == 1; }
