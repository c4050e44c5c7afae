#pragma once

#include <QString>
#include <QtGlobal>

// The settings file: an INI text file read and written by the rules of the old profile functions.
// Each call opens the file and leaves it closed; a write replaces the file whole.
class IniFile
{
public:
    explicit IniFile(QString path);

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    qint32 ReadInteger(const QString& section, const QString& key, qint32 defaultValue) const;
    // Both throw ZelvoraError "Unable to write to <path>" when the file cannot be written.
    void WriteString(const QString& section, const QString& key, const QString& value) const;
    void WriteInteger(const QString& section, const QString& key, qint32 value) const;

    const QString& path() const { return m_path; }

private:
    QString m_path;
};
