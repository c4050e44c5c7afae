#pragma once

#include "core/spreadsheet/xls/BiffRecord.h"
#include "core/spreadsheet/xls/CompoundStream.h"

#include <optional>
#include <vector>

// Reads the records of a BIFF stream one after another, each with its CONTINUE records.
class BiffRecordReader
{
public:
    explicit BiffRecordReader(CompoundStream stream);

    // Moves to the record that starts at offset (a BOUNDSHEET's substream position).
    void seek(qint64 offset);
    // Reads the next record into record, reusing its buffers (a sheet has a record per cell); false at the
    // end of the stream. Throws BiffFormatError when a record is cut short.
    bool next(BiffRecord& record);

private:
    struct Header
    {
        quint16 type;
        quint16 size;
    };
    std::optional<Header> readHeader();
    void appendBody(BiffRecord& record, quint16 size);
    // The bytes not yet taken, buffered or still in the stream.
    qint64 remaining() const;
    // Copies the next count bytes (at most remaining()) to out.
    void take(qsizetype count, char* out);

    CompoundStream m_stream;
    std::optional<Header> m_pending;
    // The stream is read a block at a time: most records are a few bytes, and each read of the stream
    // costs more than copying them.
    std::vector<char> m_buffer;
    qsizetype m_at = 0;
    qsizetype m_end = 0;
};
