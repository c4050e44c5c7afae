#include "core/settings/IniFile.h"

#include "core/common/ZelvoraError.h"
#include "core/platform/ReadableFile.h"
#include "core/platform/UpdateLock.h"
#include "core/platform/WholeFile.h"
#include "core/settings/IniBlanks.h"
#include "core/settings/IniDocument.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

constexpr qsizetype maximumValueLength = 2047;

// The file's bytes, read once; nothing when it cannot be opened (openError then tells why). A path that
// names no regular file (a folder, a pipe, a device) is refused: reading it could take for ever.
std::optional<QByteArray> readSettingsBytes(const QString& path, std::optional<SystemError>& openError)
{
    const ReadableFile file = ReadableFile::open(path);
    if (!file.isOpen() && file.error().isNoRegularFile())
        throw ZelvoraError(QStringLiteral("Het instellingenbestand \"%1\" is geen gewoon bestand").arg(path));
    if (!file.isOpen()) {
        openError = file.error();
        return std::nullopt;
    }
    QByteArray bytes;
    bytes.reserve(file.size());
    char buffer[65536];
    for (;;) {
        std::optional<SystemError> failure;
        const qint64 count = file.readAt(bytes.size(), buffer, sizeof buffer, failure);
        if (count == 0)
            return bytes;
        if (count < 0)
            throw ZelvoraError(QStringLiteral("Het instellingenbestand \"%1\" kan niet gelezen worden: %2")
                                   .arg(path, failure->reason()));
        bytes.append(buffer, count);
    }
}

// A line break in a value would end its line and begin another in the file.
bool holdsLineBreak(const QString& value) { return value.contains(u'\n') || value.contains(u'\r'); }

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int value = base;
    if (u >= u'0' && u <= u'9')
        value = u - u'0';
    else if (u >= u'a' && u <= u'f')
        value = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        value = u - u'A' + 10;
    return value < base ? value : -1;
}

// Optional blanks and sign, then decimal digits or a hexadecimal marker ("$", "x", "0x") and at most eight
// hexadecimal digits, up to the end of the text. Eight hexadecimal digits are a 32-bit pattern.
std::optional<qint32> parseInteger(const QString& text)
{
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size && isIniBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < size && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';

    int base = 10;
    if (i < size && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < size && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i == size || (base == 16 && size - i > 8))
        return std::nullopt;

    constexpr quint64 decimalLimit = 2147483648u;
    quint64 value = 0;
    for (; i < size; ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0)
            return std::nullopt;
        value = value * quint64(base) + quint64(digit);
        if (base == 10 && value > decimalLimit)
            return std::nullopt;
    }
    if (base == 16) {
        const auto pattern = quint32(value);
        return qint32(negative ? 0u - pattern : pattern);
    }
    if (!negative && value == decimalLimit)
        return std::nullopt;
    return qint32(negative ? -qint64(value) : qint64(value));
}

}

IniSectionValues::IniSectionValues(const QStringList& keys, std::vector<std::optional<QString>> rawValues)
{
    for (qsizetype i = 0; i < keys.size(); ++i)
        m_raw.insert(keys[i], std::move(rawValues[size_t(i)]));
}

QString IniSectionValues::ReadString(const QString& key, const QString& defaultValue) const
{
    const std::optional<QString> raw = m_raw.value(key);
    if (!raw)
        return defaultValue;
    QString value = trimIniBlanks(*raw);
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    value.truncate(maximumValueLength);
    return value;
}

qint32 IniSectionValues::ReadInteger(const QString& key, qint32 defaultValue) const
{
    QString text = ReadString(key, QString());
    if (text.size() > 2 && text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text.replace(0, 2, u'$');
    return parseInteger(text).value_or(defaultValue);
}

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    return readSection(section, { key }).ReadString(key, defaultValue);
}

qint32 IniFile::ReadInteger(const QString& section, const QString& key, qint32 defaultValue) const
{
    return readSection(section, { key }).ReadInteger(key, defaultValue);
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) const
{
    writeStrings(section, { { key, value } });
}

void IniFile::WriteInteger(const QString& section, const QString& key, qint32 value) const
{
    WriteString(section, key, QString::number(value));
}

IniSectionValues IniFile::readSection(const QString& section, const QStringList& keys) const
{
    std::optional<SystemError> openError;
    const std::optional<QByteArray> bytes = readSettingsBytes(m_path, openError);
    if (!bytes)
        return IniSectionValues(keys, std::vector<std::optional<QString>>(size_t(keys.size())));
    return IniSectionValues(keys, IniDocument(*bytes).rawValues(section, keys));
}

void IniFile::writeStrings(const QString& section, const QList<std::pair<QString, QString>>& values) const
{
    const QString failure = QStringLiteral("Unable to write to ") + QFileInfo(m_path).absoluteFilePath();
    if (std::any_of(
            values.begin(), values.end(), [](const auto& entry) { return holdsLineBreak(entry.second); }))
        throw ZelvoraError(failure);
    // From the read to the publish no other Zelvora updates a settings file of this folder, and the file is
    // read under the lock: a change another writer made before it is kept.
    const UpdateLock lock(m_path);
    std::optional<SystemError> openError;
    std::optional<QByteArray> before;
    try {
        before = readSettingsBytes(m_path, openError);
    } catch (const ZelvoraError&) {
        throw ZelvoraError(failure);
    }
    // A file that is not there yet is made; one that is there but cannot be read is not replaced.
    if (!before && !openError->isNotFound())
        throw ZelvoraError(failure);
    IniDocument document(before.value_or(QByteArray()));
    document.setValues(section, values);
    try {
        writeFileWhole(m_path, document.toBytes());
    } catch (const ZelvoraError&) {
        throw ZelvoraError(failure);
    }
}
