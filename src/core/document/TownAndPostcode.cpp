#include "core/document/TownAndPostcode.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

QStringView withoutBlanksAround(QStringView text)
{
    while (text.startsWith(u' '))
        text = text.sliced(1);
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

bool holdsDigit(QStringView word)
{
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}

TownAndPostcode splitTownAndPostcode(QStringView addressLine2)
{
    const QStringView line = withoutBlanksAround(addressLine2);
    const qsizetype firstBlank = line.indexOf(u' ');
    const QStringView firstWord = firstBlank < 0 ? line : line.first(firstBlank);
    if (!holdsDigit(firstWord))
        return { {}, line.toString() };

    // A Dutch postcode: four digits, one blank and two capitals, the town behind them.
    static const QRegularExpression dutch(QStringLiteral("\\A([0-9]{4}) +([A-Z]{2})(?: |\\z)"));
    if (const QRegularExpressionMatch match = dutch.match(line); match.hasMatch()) {
        return { match.captured(1) + u' ' + match.captured(2),
            withoutBlanksAround(line.sliced(match.capturedEnd(2))).toString() };
    }
    return { firstWord.toString(), withoutBlanksAround(line.sliced(firstWord.size())).toString() };
}
