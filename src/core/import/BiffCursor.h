#pragma once

#include "core/import/BiffRecord.h"

#include <QString>

// Reads the fields of one record (with its CONTINUE parts) in order. Every read past the end throws
// BiffFormatError.
class BiffCursor
{
public:
    explicit BiffCursor(const BiffRecord& record);

    quint8 u8();
    quint16 u16();
    quint32 u32();
    double f64();
    void skip(qsizetype count);
    // The next count bytes as they stand.
    const char* bytes(qsizetype count);
    qsizetype remaining() const { return qsizetype(m_record.data.size()) - m_pos; }

    // A string with a 16-bit length and a flags byte, as in LABEL, RSTRING, STRING and FORMAT.
    QString unicodeString();
    // A string with an 8-bit length and a flags byte, as a sheet's name in BOUNDSHEET.
    QString shortUnicodeString();
    // A shared-string-table entry into text, whose memory serves again: its rich-text runs and phonetic
    // block are skipped.
    void richExtendedString(QString& text);

private:
    QString characters(quint16 count, quint8 flags);
    // The characters into text, replacing what it held.
    void charactersInto(quint16 count, quint8 flags, QString& text);

    const BiffRecord& m_record;
    qsizetype m_pos = 0;
    // The part that holds m_pos, or that ends exactly there.
    size_t m_part = 0;
};
