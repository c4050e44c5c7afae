#include "core/spreadsheet/xls/CompoundStream.h"

#include <algorithm>
#include <cstring>

namespace {
void append(std::vector<CompoundStream::Run>& runs, qint64 fileOffset, qint64 length)
{
    if (!runs.empty() && runs.back().fileOffset + runs.back().length == fileOffset)
        runs.back().length += length;
    else
        runs.push_back({ fileOffset, length });
}
}

CompoundStream::CompoundStream(QByteArray file, const std::vector<Run>& runs)
    : m_file(std::move(file))
{
    for (const Run& run : runs)
        append(m_runs, run.fileOffset, run.length);
    m_starts.reserve(m_runs.size());
    for (const Run& run : m_runs) {
        m_starts.push_back(m_size);
        m_size += run.length;
    }
}

bool CompoundStream::seek(qint64 position)
{
    if (position < 0 || position > m_size)
        return false;
    m_position = position;
    m_run = runAt(position);
    return true;
}

void CompoundStream::read(char* out, qint64 count)
{
    while (count > 0) {
        const Run& run = m_runs[m_run];
        const qint64 within = m_position - m_starts[m_run];
        const qint64 part = std::min(count, run.length - within);
        std::memcpy(out, m_file.constData() + run.fileOffset + within, size_t(part));
        out += part;
        count -= part;
        m_position += part;
        if (within + part == run.length)
            ++m_run;
    }
}

void CompoundStream::appendRuns(qint64 position, qint64 length, std::vector<Run>& runs) const
{
    for (size_t i = runAt(position); length > 0; ++i) {
        const qint64 within = position - m_starts[i];
        const qint64 part = std::min(length, m_runs[i].length - within);
        append(runs, m_runs[i].fileOffset + within, part);
        position += part;
        length -= part;
    }
}

size_t CompoundStream::runAt(qint64 position) const
{
    if (position == m_size)
        return m_runs.size();
    return size_t(std::upper_bound(m_starts.begin(), m_starts.end(), position) - m_starts.begin()) - 1;
}
