#pragma once

#include "core/import/BiffRecord.h"

#include <gsf/gsf-input.h>
#include <optional>

// Reads the records of a BIFF stream one after another, each with its CONTINUE records.
class BiffRecordReader
{
public:
    explicit BiffRecordReader(GsfInput* stream);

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

    GsfInput* m_stream;
    std::optional<Header> m_pending;
};
