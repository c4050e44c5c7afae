#pragma once

#include "core/import/TextStore.h"

#include <deque>
#include <string_view>

// A workbook's shared string table, by index. Throws the damaged-file error when it grows beyond what the
// reader keeps of a workbook.
class SharedStrings
{
public:
    // path: the workbook's file, named in the message.
    explicit SharedStrings(QString path);

    void add(QStringView text);
    // The same for a text of ASCII bytes.
    void addAscii(std::string_view ascii);
    qsizetype size() const { return qsizetype(m_references.size()); }
    // The text at index into text, whose memory serves again.
    void textInto(qsizetype index, QString& text) const
    {
        m_texts.textInto(m_references[size_t(index)], text);
    }
    // The text at index as its bytes when it is kept as ASCII; false otherwise.
    bool asciiText(qsizetype index, QByteArrayView& text) const
    {
        return m_texts.asciiText(m_references[size_t(index)], text);
    }
    qint64 bytes() const { return m_texts.bytes() + qint64(m_references.size() * sizeof(quint64)); }

private:
    void added(quint64 reference);

    QString m_path;
    TextStore m_texts;
    // A deque grows without moving what it holds, so growing needs no room for a second copy.
    std::deque<quint64> m_references;
};
