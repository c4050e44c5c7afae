#include "core/document/Formatters.h"

namespace {

bool isSepaBasicLatin(char16_t unit)
{
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9')
        || QStringView(u" /-?:().,'+").contains(QChar(unit));
}

}

QString CleanSepaText(const QString& text)
{
    // Only these four lower-case letters keep their base letter; every other accented letter is dropped.
    QString plain = ReplaceAll(text, QStringLiteral(u"\u00E9"), QStringLiteral("e"));
    plain = ReplaceAll(plain, QStringLiteral(u"\u00E8"), QStringLiteral("e"));
    plain = ReplaceAll(plain, QStringLiteral(u"\u00E0"), QStringLiteral("a"));
    plain = ReplaceAll(plain, QStringLiteral(u"\u00E7"), QStringLiteral("c"));

    QString cleaned;
    cleaned.reserve(plain.size());
    for (const QChar unit : plain) {
        if (isSepaBasicLatin(unit.unicode()))
            cleaned.append(unit);
    }
    return cleaned;
}

QString ReplaceAll(const QString& text, const QString& search, const QString& replacement)
{
    if (search.isEmpty())
        return text;
    QString result;
    qsizetype rest = 0;
    for (qsizetype found = text.indexOf(search, rest, Qt::CaseSensitive); found >= 0;
         found = text.indexOf(search, rest, Qt::CaseSensitive)) {
        result += QStringView(text).sliced(rest, found - rest);
        result += replacement;
        rest = found + search.size();
    }
    result += QStringView(text).sliced(rest);
    return result;
}
