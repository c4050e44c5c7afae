#include "core/spreadsheet/CellConversion.h"

#include "core/common/CodeUnits.h"
#include "core/common/RegionalText.h"
#include "core/common/ZelvoraError.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

ZelvoraError errorValueFault(const CellValue& value)
{
    return ZelvoraError(QStringLiteral("De foutwaarde %1 kan niet omgezet worden.").arg(value.text));
}

// The plain decimal form: an optional sign, digits with the locale's decimal separator, an optional
// exponent; blanks around it are ignored.
std::optional<double> plainDecimal(const QString& text, const QString& decimalPoint)
{
    QString s = text.trimmed();
    if (decimalPoint != u"." && s.contains(u'.'))
        return std::nullopt;
    s.replace(decimalPoint, QStringLiteral("."));
    if (s.startsWith(u'+')) {
        s.remove(0, 1);
        if (s.startsWith(u'+') || s.startsWith(u'-'))
            return std::nullopt;
    }
    for (const QChar c : s) {
        if (!QStringView(u"0123456789.eE+-").contains(c))
            return std::nullopt;
    }
    const QByteArray bytes = s.toLatin1();
    double result = 0;
    const auto [end, ec] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), result);
    if (ec != std::errc() || end != bytes.constData() + bytes.size())
        return std::nullopt;
    return result;
}

// Digits with at most one decimal separator between them, as amounts are mostly typed: what the locale's
// parser and the plain form both read them as, without the locale parser's cost.
std::optional<double> digitsAndSeparator(const QString& text, const QString& decimalPoint)
{
    constexpr qsizetype longest = 32;
    if (text.isEmpty() || text.size() > longest || decimalPoint.size() != 1)
        return std::nullopt;
    char bytes[longest];
    qsizetype separatorAt = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            bytes[i] = char(c.unicode());
        } else if (c == decimalPoint[0] && separatorAt < 0 && i > 0 && i + 1 < text.size()) {
            separatorAt = i;
            bytes[i] = '.';
        } else {
            return std::nullopt;
        }
    }
    double result = 0;
    const auto [end, ec] = std::from_chars(bytes, bytes + text.size(), result);
    if (ec != std::errc() || end != bytes + text.size())
        return std::nullopt;
    return result;
}

double textToReal(const QString& text)
{
    const QLocale locale;
    if (const auto value = digitsAndSeparator(text, locale.decimalPoint()))
        return *value;
    bool ok = false;
    const double systemValue = locale.toDouble(text, &ok);
    // The locale parser also reads "inf" and "nan", which spell no amount or date.
    if (ok && std::isfinite(systemValue))
        return systemValue;
    if (const auto value = plainDecimal(text, locale.decimalPoint()))
        return *value;
    throw ZelvoraError(QStringLiteral("'%1' is geen geldig getal.").arg(text));
}

}

bool separatorsDependOnRegion(QStringView text)
{
    qsizetype separators = 0;
    qsizetype separatorAt = -1;
    bool dots = false;
    bool commas = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'.' || text[i] == u',') {
            ++separators;
            separatorAt = i;
            (text[i] == u'.' ? dots : commas) = true;
        }
    }
    if (dots && commas)
        return true;
    // Behind no digit a separator can only be the decimal one.
    if (separators != 1 || separatorAt == 0 || !isAsciiDigit(text[separatorAt - 1]))
        return false;
    qsizetype digits = 0;
    while (separatorAt + 1 + digits < text.size() && isAsciiDigit(text[separatorAt + 1 + digits]))
        ++digits;
    return digits == 3;
}

QString CellToText(const CellValue& value)
{
    switch (value.kind) {
    case CellValue::Kind::Empty:
        return {};
    case CellValue::Kind::Real:
    case CellValue::Kind::Currency:
        return generalNumberText(value.number);
    case CellValue::Kind::Whole:
        return QString::number(value.number, 'f', 0);
    case CellValue::Kind::Date:
        return dateTimeText(value.number);
    case CellValue::Kind::Boolean:
        return value.number != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case CellValue::Kind::Text:
        return value.text;
    case CellValue::Kind::Error:
        break;
    }
    throw errorValueFault(value);
}

double CellToReal(const CellValue& value)
{
    switch (value.kind) {
    case CellValue::Kind::Empty:
        return 0;
    case CellValue::Kind::Real:
    case CellValue::Kind::Whole:
    case CellValue::Kind::Currency:
    case CellValue::Kind::Date:
        return value.number;
    case CellValue::Kind::Boolean:
        return value.number != 0 ? -1.0 : 0.0;
    case CellValue::Kind::Text:
        return textToReal(value.text);
    case CellValue::Kind::Error:
        break;
    }
    throw errorValueFault(value);
}
