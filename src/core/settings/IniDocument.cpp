#include "core/settings/IniDocument.h"

#include "core/common/AnsiCodePage.h"
#include "core/settings/IniBlanks.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

const QByteArray utf16ByteOrderMark("\xFF\xFE");
const QByteArray utf8ByteOrderMark("\xEF\xBB\xBF");

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}

IniDocument::IniDocument(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
    if (m_bytes.startsWith(utf16ByteOrderMark)) {
        m_encoding = Encoding::Utf16LE;
        m_unit = 2;
        m_bodyStart = utf16ByteOrderMark.size();
    } else if (m_bytes.startsWith(utf8ByteOrderMark)) {
        m_bodyStart = utf8ByteOrderMark.size();
    } else if (!QByteArrayView(m_bytes).isValidUtf8()) {
        m_encoding = Encoding::Ansi;
    }

    // Only the last line can lack a line ending: the first line's is the file's.
    const auto first = lineAt(m_bodyStart);
    m_newline = first && first->textEnd < first->end
        ? m_bytes.sliced(first->textEnd, first->end - first->textEnd)
        : encode(QStringLiteral("\n"));
}

std::optional<IniDocument::Line> IniDocument::lineAt(qsizetype start) const
{
    const qsizetype size = wholeUnitsEnd();
    if (start >= size)
        return std::nullopt;
    qsizetype lineFeed = -1;
    if (m_unit == 1) {
        const void* found = std::memchr(m_bytes.constData() + start, '\n', size_t(size - start));
        if (found)
            lineFeed = static_cast<const char*>(found) - m_bytes.constData();
    } else {
        for (qsizetype at = start; at + m_unit <= size; at += m_unit) {
            if (unitAt(at) == u'\n') {
                lineFeed = at;
                break;
            }
        }
    }
    if (lineFeed < 0)
        return Line { start, size, size };
    // A carriage return before the line feed belongs to the line ending.
    const bool carriageReturn = lineFeed - start >= m_unit && unitAt(lineFeed - m_unit) == u'\r';
    return Line { start, carriageReturn ? lineFeed - m_unit : lineFeed, lineFeed + m_unit };
}

bool IniDocument::endsWithLineEnding() const
{
    const qsizetype end = wholeUnitsEnd();
    return end == m_bodyStart || unitAt(end - m_unit) == u'\n';
}

qsizetype IniDocument::wholeUnitsEnd() const
{
    return m_bytes.size() - (m_bytes.size() - m_bodyStart) % m_unit;
}

char16_t IniDocument::unitAt(qsizetype offset) const
{
    if (m_unit == 2)
        return qFromLittleEndian<char16_t>(m_bytes.constData() + offset);
    return char16_t(uchar(m_bytes[offset]));
}

qsizetype IniDocument::skipBlanks(qsizetype from, qsizetype to) const
{
    while (from + m_unit <= to && isIniBlank(QChar(unitAt(from))))
        from += m_unit;
    return from;
}

// "[name]" with blanks allowed around the brackets and the name; a missing "]" ends the name at the line end.
std::optional<QString> IniDocument::sectionName(const Line& line) const
{
    const qsizetype open = skipBlanks(line.start, line.textEnd);
    if (open + m_unit > line.textEnd || unitAt(open) != u'[')
        return std::nullopt;
    qsizetype close = open + m_unit;
    while (close + m_unit <= line.textEnd && unitAt(close) != u']')
        close += m_unit;
    return trimIniBlanks(decode(open + m_unit, std::min(close, line.textEnd)));
}

qsizetype IniDocument::equalsSign(const Line& line) const
{
    for (qsizetype at = line.start; at + m_unit <= line.textEnd; at += m_unit) {
        if (unitAt(at) == u'=')
            return at;
    }
    return -1;
}

// A key line is any line with an "=" inside a section; its key is the text before the first "=". Only the
// first section of the name counts.
IniDocument::Place IniDocument::find(const QString& section, const QStringList& keys) const
{
    Place place;
    place.values.resize(size_t(keys.size()));
    qsizetype missing = keys.size();
    for (auto line = lineAt(m_bodyStart); line; line = lineAt(line->end)) {
        if (const auto name = sectionName(*line)) {
            if (place.sectionFound)
                break;
            if (sameName(*name, section)) {
                place.sectionFound = true;
                place.insertAt = line->end;
            }
            continue;
        }
        if (!place.sectionFound)
            continue;
        const qsizetype equals = equalsSign(*line);
        if (equals < 0)
            continue;
        place.insertAt = line->end;
        if (missing == 0)
            continue;
        const QString key = trimIniBlanks(decode(line->start, equals));
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (!place.values[size_t(i)] && sameName(key, keys[i])) {
                place.values[size_t(i)] = std::pair(equals + m_unit, line->textEnd);
                --missing;
            }
        }
    }
    return place;
}

std::vector<std::optional<QString>> IniDocument::rawValues(
    const QString& section, const QStringList& keys) const
{
    const Place place = find(section, keys);
    std::vector<std::optional<QString>> values;
    values.reserve(place.values.size());
    for (const auto& range : place.values)
        values.push_back(range ? std::optional(decode(range->first, range->second)) : std::nullopt);
    return values;
}

void IniDocument::setValues(const QString& section, const QList<std::pair<QString, QString>>& values)
{
    QStringList keys;
    for (const auto& [key, value] : values)
        keys.append(key);
    const Place place = find(section, keys);

    // Values replaced where they stand, in the order of the file; then the lines of the keys not found.
    std::vector<std::pair<std::pair<qsizetype, qsizetype>, QByteArray>> replacements;
    QByteArray added;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (const auto& range = place.values[size_t(i)])
            replacements.push_back({ *range, encode(values[i].second) });
        else
            added += encode(values[i].first + u'=' + values[i].second) + m_newline;
    }
    std::sort(replacements.begin(), replacements.end(),
        [](const auto& a, const auto& b) { return a.first.first < b.first.first; });
    qsizetype insertAt = place.insertAt;
    if (!place.sectionFound && !added.isEmpty()) {
        added.prepend(encode(u'[' + section + u']') + m_newline);
        insertAt = wholeUnitsEnd();
    }
    // A last line without a line ending gets one before a line is added behind it.
    if (!added.isEmpty() && insertAt == wholeUnitsEnd() && !endsWithLineEnding())
        added.prepend(m_newline);

    QByteArray result;
    result.reserve(m_bytes.size() + added.size());
    qsizetype copied = 0;
    for (const auto& [range, bytes] : replacements) {
        result.append(QByteArrayView(m_bytes).sliced(copied, range.first - copied));
        result.append(bytes);
        copied = range.second;
    }
    if (!added.isEmpty()) {
        result.append(QByteArrayView(m_bytes).sliced(copied, insertAt - copied));
        result.append(added);
        copied = insertAt;
    }
    result.append(QByteArrayView(m_bytes).sliced(copied));
    m_bytes = std::move(result);
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    setValues(section, { { key, value } });
}

QString IniDocument::decode(qsizetype from, qsizetype to) const
{
    const QByteArrayView bytes = QByteArrayView(m_bytes).sliced(from, to - from);
    switch (m_encoding) {
    case Encoding::Utf8:
        return QString::fromUtf8(bytes);
    case Encoding::Utf16LE: {
        QString text(bytes.size() / 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = QChar(qFromLittleEndian<char16_t>(bytes.constData() + 2 * i));
        return text;
    }
    case Encoding::Ansi:
        return fromAnsi(bytes);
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
    case Encoding::Ansi:
        return toAnsi(text);
    }
    return {};
}
