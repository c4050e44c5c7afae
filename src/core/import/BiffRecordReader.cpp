/*
 * Splits a workbook stream into records, joining each with the Continue records behind it. Whether
 * a record goes on shows only in the header after it, so next reads that header ahead, leaves it
 * in m_pending and starts from it on the following call. The stream then stands at the body of the
 * pending header, not at a header.
 */
#include "core/import/BiffRecordReader.h"

BiffRecordReader::BiffRecordReader(GsfInput* stream)
    : m_stream(stream)
{
}

void BiffRecordReader::seek(qint64 offset)
{
    // A header read ahead belongs to the old position; if kept, it would be paired with a body
    // from the new one.
    m_pending.reset();
    if (offset < 0 || offset > gsf_input_size(m_stream) || gsf_input_seek(m_stream, offset, G_SEEK_SET))
        throw BiffFormatError("een blad begint buiten de gegevens van de werkmap");
}

bool BiffRecordReader::next(BiffRecord& record)
{
    std::optional<Header> header = m_pending ? m_pending : readHeader();
    m_pending.reset();
    if (!header)
        return false;
    record.type = header->type;
    record.data.resize(0);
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
    const gsf_off_t remaining = gsf_input_remaining(m_stream);
    if (remaining == 0)
        return std::nullopt;
    guint8 bytes[4];
    if (remaining < 4 || !gsf_input_read(m_stream, 4, bytes))
        throw BiffFormatError("de gegevens van de werkmap zijn afgebroken");
    // Both numbers are little-endian: bytes 09 08 10 00 give type 0x0809 and size 16.
    return Header { quint16(bytes[0] | bytes[1] << 8), quint16(bytes[2] | bytes[3] << 8) };
}

void BiffRecordReader::appendBody(BiffRecord& record, quint16 size)
{
    // Room only for what the stream still holds, whatever the record says.
    if (gsf_input_remaining(m_stream) < size)
        throw BiffFormatError("de gegevens van de werkmap zijn afgebroken");
    const qsizetype start = record.data.size();
    record.data.resize(start + size);
    if (size > 0 && !gsf_input_read(m_stream, size, reinterpret_cast<guint8*>(record.data.data()) + start))
        throw BiffFormatError("de gegevens van de werkmap zijn afgebroken");
    // An empty body gets an end too. Bodies of 8224 and 100 bytes give the ends 8224 and 8324.
    record.partEnds.push_back(record.data.size());
}
