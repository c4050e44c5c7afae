#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// A settings file's bytes in the file's own encoding, read and changed in one pass each, whatever its size.
// Lines that are not changed keep their bytes exactly, line endings included; new lines take the file's
// encoding and line ending.
class IniDocument
{
public:
    // Bytes that start with a UTF-16LE byte-order mark are UTF-16LE; bytes with a UTF-8 byte-order mark or
    // that are valid UTF-8 are UTF-8; any other bytes are in the ANSI code page. No bytes at all give a new
    // UTF-8 file.
    explicit IniDocument(QByteArray bytes);

    const QByteArray& toBytes() const { return m_bytes; }

    // For each key, the text after the first "=" of its first line in the first section of that name, as it
    // stands; nothing for a key that is missing. Names match without regard to case.
    std::vector<std::optional<QString>> rawValues(const QString& section, const QStringList& keys) const;

    // Sets each key's value (each key named once): replaced where the key stands, or in a line added behind
    // the section's last key line (behind the header when it has none), or with the section added at the end
    // of the file.
    void setValues(const QString& section, const QList<std::pair<QString, QString>>& values);
    void setValue(const QString& section, const QString& key, const QString& value);

private:
    enum class Encoding { Utf8, Utf16LE, Ansi };
    // Byte offsets of one line: where it starts, where its text ends and where its line ending ends.
    struct Line
    {
        qsizetype start;
        qsizetype textEnd;
        qsizetype end;
    };
    // Where the keys asked for stand in their section.
    struct Place
    {
        bool sectionFound = false;
        qsizetype insertAt = -1; // behind the section's last key line, or behind its header
        std::vector<std::optional<std::pair<qsizetype, qsizetype>>> values; // byte range of each value
    };

    Place find(const QString& section, const QStringList& keys) const;
    std::optional<Line> lineAt(qsizetype start) const;
    std::optional<QString> sectionName(const Line& line) const;
    // The offset of the line's first "=", or -1.
    qsizetype equalsSign(const Line& line) const;
    char16_t unitAt(qsizetype offset) const;
    // Where the last whole code unit ends: a UTF-16 file cut off inside a unit keeps its stray byte behind
    // every line, so that lines added at the end stay aligned.
    qsizetype wholeUnitsEnd() const;
    // True also for an empty file: nothing needs to be ended.
    bool endsWithLineEnding() const;
    qsizetype skipBlanks(qsizetype from, qsizetype to) const;
    QString decode(qsizetype from, qsizetype to) const;
    QByteArray encode(const QString& text) const;

    QByteArray m_bytes;
    Encoding m_encoding = Encoding::Utf8;
    qsizetype m_unit = 1; // bytes per code unit
    qsizetype m_bodyStart = 0; // after the byte-order mark
    QByteArray m_newline;
};
