#include "core/common/RegionalText.h"

#include "core/common/DayNumber.h"

#include <QLocale>
#include <cmath>

namespace {

// The long time format names a time zone ("HH:mm:ss t", "H:mm:ss (t)", "t h:mm:ss AP"); a day number
// has none, so the zone, the blanks before it and the brackets it leaves empty are left out.
QString timeFormatWithoutZone(const QString& format)
{
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't') {
            while (result.endsWith(u' '))
                result.chop(1);
            continue;
        }
        result.append(c);
    }
    return result.remove(QStringLiteral("()")).remove(QStringLiteral("[]")).trimmed();
}

}

QString generalNumberText(double value)
{
    // A whole number below 10^15 is written in all its digits, as 15 significant digits write it; the
    // customer numbers of a list are such numbers.
    if (value != 0 && std::abs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    // Digits, sign and exponent stay ASCII whatever digits the locale writes: these texts end up in
    // code-page fields such as the customer number.
    return QString::number(value, 'g', 15).toUpper().replace(u'.', QLocale().decimalPoint());
}

QString dateTimeText(double days)
{
    const QLocale locale;
    const QDateTime moment = fromDayNumber(days);
    QString text = locale.toString(moment.date(), QLocale::ShortFormat);
    if (moment.time() != QTime(0, 0)) {
        text += u' ';
        text += locale.toString(moment.time(), timeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat)));
    }
    return text;
}

QString centsText(qint64 cents)
{
    const QLocale locale;
    const qint64 whole = cents / 100;
    const qint64 rest = std::abs(cents % 100);
    const QString sign = cents < 0 && whole == 0 ? locale.negativeSign() : QString();
    return sign + QString::number(whole) + locale.decimalPoint()
        + QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
}
