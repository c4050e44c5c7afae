#include "core/settings/IniFile.h"

#include "core/common/WholeFile.h"
#include "core/common/ZelvoraError.h"
#include "core/settings/IniBlanks.h"
#include "core/settings/IniDocument.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

constexpr qsizetype maximumValueLength = 2047;

std::optional<QByteArray> readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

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

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const std::optional<QByteArray> bytes = readBytes(m_path);
    if (!bytes)
        return defaultValue;
    const std::optional<QString> raw = IniDocument(*bytes).rawValue(section, key);
    if (!raw)
        return defaultValue;
    QString value = trimIniBlanks(*raw);
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    value.truncate(maximumValueLength);
    return value;
}

qint32 IniFile::ReadInteger(const QString& section, const QString& key, qint32 defaultValue) const
{
    QString text = ReadString(section, key, QString());
    if (text.size() > 2 && text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text.replace(0, 2, u'$');
    return parseInteger(text).value_or(defaultValue);
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) const
{
    const QString failure = QStringLiteral("Unable to write to ") + QFileInfo(m_path).absoluteFilePath();
    const std::optional<QByteArray> before = QFileInfo::exists(m_path) ? readBytes(m_path) : QByteArray();
    if (!before)
        throw ZelvoraError(failure);
    IniDocument document(*before);
    document.setValue(section, key, value);
    try {
        writeFileWhole(m_path, document.toBytes());
    } catch (const ZelvoraError&) {
        throw ZelvoraError(failure);
    }
}

void IniFile::WriteInteger(const QString& section, const QString& key, qint32 value) const
{
    WriteString(section, key, QString::number(value));
}
