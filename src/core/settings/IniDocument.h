#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The lines of a settings file in the file's own encoding. Lines that are not changed keep their bytes
// exactly, line endings included; new lines take the file's encoding and line ending.
class IniDocument
{
public:
    // Bytes that start with a UTF-16LE byte-order mark are UTF-16LE; bytes with a UTF-8 byte-order mark or
    // that are valid UTF-8 are UTF-8; any other bytes are Windows-1252. No bytes at all give a new UTF-8
    // file.
    explicit IniDocument(const QByteArray& bytes);

    QByteArray toBytes() const;

    // The text after the first "=" of the first line of the key in the section, as it stands.
    std::optional<QString> rawValue(const QString& section, const QString& key) const;

    // Replaces the value where the key stands, or adds a line behind the section's last key line (behind the
    // header when it has none), or adds the section at the end.
    void setValue(const QString& section, const QString& key, const QString& value);

private:
    enum class Encoding { Utf8, Utf16LE, Windows1252 };
    struct Line
    {
        QString text;
        QByteArray bytes; // without the line ending
        QByteArray ending;
    };
    struct Place
    {
        qsizetype header = -1;
        qsizetype key = -1;
        qsizetype lastKey = -1;
    };

    Place find(const QString& section, const QString& key) const;
    QString decode(const QByteArray& bytes) const;
    QByteArray encode(const QString& text) const;
    void insertLine(qsizetype at, const QString& text);

    Encoding m_encoding = Encoding::Utf8;
    QByteArray m_byteOrderMark;
    QByteArray m_newline;
    QList<Line> m_lines;
};
