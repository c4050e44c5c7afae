#include "core/spreadsheet/xls/BiffRecordReader.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr qsizetype blockSize = 64 * 1024;
}

BiffRecordReader::BiffRecordReader(CompoundStream stream)
    : m_stream(std::move(stream))
    , m_buffer(blockSize)
{
}

void BiffRecordReader::seek(qint64 offset)
{
    m_pending.reset();
    m_at = m_end = 0;
    if (!m_stream.seek(offset))
        throw BiffFormatError("een blad begint buiten de gegevens van de werkmap");
}

bool BiffRecordReader::next(BiffRecord& record)
{
    std::optional<Header> header = m_pending ? m_pending : readHeader();
    m_pending.reset();
    if (!header)
        return false;
    record.type = header->type;
    record.data.clear();
    record.partEnds.clear();
    appendBody(record, header->size);
    // Nothing follows an EOF for certain: the stream may end there or carry padding.
    if (record.type == BiffRecordType::Eof)
        return true;
    while ((m_pending = readHeader()) && m_pending->type == BiffRecordType::Continue) {
        appendBody(record, m_pending->size);
        m_pending.reset();
    }
    return true;
}

std::optional<BiffRecordReader::Header> BiffRecordReader::readHeader()
{
    char bytes[4];
    const char* header = bytes;
    // Nearly always whole in the block read last: a sheet has a record for every cell.
    if (m_end - m_at >= 4) {
        header = m_buffer.data() + m_at;
        m_at += 4;
    } else {
        const qint64 left = remaining();
        if (left == 0)
            return std::nullopt;
        if (left < 4)
            throw BiffFormatError("de gegevens van de werkmap zijn afgebroken");
        take(4, bytes);
    }
    const auto byte = [&](int i) { return quint8(header[i]); };
    return Header { quint16(byte(0) | byte(1) << 8), quint16(byte(2) | byte(3) << 8) };
}

void BiffRecordReader::appendBody(BiffRecord& record, quint16 size)
{
    if (m_end - m_at >= size) {
        const char* body = m_buffer.data() + m_at;
        record.data.insert(record.data.end(), body, body + size);
        m_at += size;
    } else {
        // Room only for what the stream still holds, whatever the record says.
        if (remaining() < size)
            throw BiffFormatError("de gegevens van de werkmap zijn afgebroken");
        const size_t start = record.data.size();
        record.data.resize(start + size);
        take(size, record.data.data() + start);
    }
    record.partEnds.push_back(qsizetype(record.data.size()));
}

qint64 BiffRecordReader::remaining() const { return m_stream.remaining() + (m_end - m_at); }

void BiffRecordReader::take(qsizetype count, char* out)
{
    while (count > 0) {
        if (m_at == m_end) {
            const qsizetype block = qsizetype(std::min<qint64>(blockSize, m_stream.remaining()));
            m_stream.read(m_buffer.data(), block);
            m_at = 0;
            m_end = block;
        }
        const qsizetype part = std::min(count, m_end - m_at);
        std::memcpy(out, m_buffer.data() + m_at, size_t(part));
        m_at += part;
        out += part;
        count -= part;
    }
}
