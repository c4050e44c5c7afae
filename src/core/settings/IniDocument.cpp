#include "core/settings/IniDocument.h"

#include "core/common/Windows1252.h"
#include "core/settings/IniBlanks.h"

#include <QStringDecoder>
#include <QtEndian>

namespace {

const QByteArray utf16ByteOrderMark("\xFF\xFE");
const QByteArray utf8ByteOrderMark("\xEF\xBB\xBF");

bool isValidUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    [[maybe_unused]] const QString text = decoder(bytes);
    return !decoder.hasError();
}

// "[name]" with blanks allowed around the brackets and the name; a missing "]" ends the name at the line end.
std::optional<QString> sectionName(const QString& line)
{
    const QString text = trimIniBlanks(line);
    if (!text.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = text.indexOf(u']');
    return trimIniBlanks(QStringView(text).sliced(1, (close < 0 ? text.size() : close) - 1));
}

// A key line is any line with an "=" inside a section; its key is the text before the first "=".
std::optional<QString> keyName(const QString& line)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return std::nullopt;
    return trimIniBlanks(QStringView(line).first(equals));
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}

IniDocument::IniDocument(const QByteArray& bytes)
{
    if (bytes.startsWith(utf16ByteOrderMark)) {
        m_encoding = Encoding::Utf16LE;
        m_byteOrderMark = utf16ByteOrderMark;
    } else if (bytes.startsWith(utf8ByteOrderMark)) {
        m_byteOrderMark = utf8ByteOrderMark;
    } else if (!isValidUtf8(bytes)) {
        m_encoding = Encoding::Windows1252;
    }

    const QByteArray body = bytes.sliced(m_byteOrderMark.size());
    const QByteArray lineFeed = encode(QStringLiteral("\n"));
    const QByteArray carriageReturn = encode(QStringLiteral("\r"));
    const qsizetype unit = lineFeed.size();
    qsizetype start = 0;
    for (qsizetype pos = 0; pos + unit <= body.size(); pos += unit) {
        if (QByteArrayView(body).sliced(pos, unit) != lineFeed)
            continue;
        QByteArray content = body.sliced(start, pos - start);
        QByteArray ending = lineFeed;
        if (content.endsWith(carriageReturn)) {
            content.chop(unit);
            ending.prepend(carriageReturn);
        }
        m_lines.append({ decode(content), content, ending });
        start = pos + unit;
    }
    if (start < body.size()) {
        const QByteArray rest = body.sliced(start);
        m_lines.append({ decode(rest), rest, {} });
    }

    m_newline = lineFeed;
    for (const Line& line : std::as_const(m_lines)) {
        if (!line.ending.isEmpty()) {
            m_newline = line.ending;
            break;
        }
    }
}

QByteArray IniDocument::toBytes() const
{
    QByteArray bytes = m_byteOrderMark;
    for (const Line& line : m_lines)
        bytes += line.bytes + line.ending;
    return bytes;
}

std::optional<QString> IniDocument::rawValue(const QString& section, const QString& key) const
{
    const Place place = find(section, key);
    if (place.key < 0)
        return std::nullopt;
    const QString& text = m_lines[place.key].text;
    return text.sliced(text.indexOf(u'=') + 1);
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    const Place place = find(section, key);
    if (place.key >= 0) {
        Line& line = m_lines[place.key];
        line.text = line.text.first(line.text.indexOf(u'=') + 1) + value;
        line.bytes = encode(line.text);
    } else if (place.header >= 0) {
        insertLine((place.lastKey >= 0 ? place.lastKey : place.header) + 1, key + u'=' + value);
    } else {
        insertLine(m_lines.size(), u'[' + section + u']');
        insertLine(m_lines.size(), key + u'=' + value);
    }
}

IniDocument::Place IniDocument::find(const QString& section, const QString& key) const
{
    Place place;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString& text = m_lines[i].text;
        if (const auto name = sectionName(text)) {
            // Only the first section of that name counts.
            if (place.header >= 0)
                break;
            if (sameName(*name, section))
                place.header = i;
            continue;
        }
        if (place.header < 0)
            continue;
        if (const auto name = keyName(text)) {
            place.lastKey = i;
            if (place.key < 0 && sameName(*name, key))
                place.key = i;
        }
    }
    return place;
}

QString IniDocument::decode(const QByteArray& bytes) const
{
    switch (m_encoding) {
    case Encoding::Utf8:
        return QString::fromUtf8(bytes);
    case Encoding::Utf16LE: {
        QString text(bytes.size() / 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = QChar(qFromLittleEndian<char16_t>(bytes.constData() + 2 * i));
        return text;
    }
    case Encoding::Windows1252:
        return fromWindows1252(bytes);
    }
    return {};
}

QByteArray IniDocument::encode(const QString& text) const
{
    switch (m_encoding) {
    case Encoding::Utf8:
        return text.toUtf8();
    case Encoding::Utf16LE: {
        QByteArray bytes(2 * text.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i)
            qToLittleEndian(text[i].unicode(), bytes.data() + 2 * i);
        return bytes;
    }
    case Encoding::Windows1252:
        return toWindows1252(text);
    }
    return {};
}

void IniDocument::insertLine(qsizetype at, const QString& text)
{
    if (at > 0 && m_lines[at - 1].ending.isEmpty())
        m_lines[at - 1].ending = m_newline;
    m_lines.insert(at, { text, encode(text), m_newline });
}
