#include "core/document/TownAndPostcode.h"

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

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isCapital(QChar c) { return c >= u'A' && c <= u'Z'; }

bool holdsDigit(QStringView word) { return std::any_of(word.begin(), word.end(), isDigit); }

// A Dutch postcode at the start of the line: four digits, blanks, two capitals, then a blank or the line's
// end. Where its capitals begin, or -1 when the line starts otherwise.
qsizetype dutchPostcodeLetters(QStringView line)
{
    if (line.size() < 7 || !std::all_of(line.begin(), line.begin() + 4, isDigit) || line[4] != u' ')
        return -1;
    qsizetype letters = 4;
    while (letters < line.size() && line[letters] == u' ')
        ++letters;
    if (letters + 2 > line.size() || !isCapital(line[letters]) || !isCapital(line[letters + 1]))
        return -1;
    if (letters + 2 < line.size() && line[letters + 2] != u' ')
        return -1;
    return letters;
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
    if (const qsizetype letters = dutchPostcodeLetters(line); letters >= 0) {
        QString postcode = line.first(4).toString();
        postcode += u' ';
        postcode += line.sliced(letters, 2);
        return { postcode, withoutBlanksAround(line.sliced(letters + 2)).toString() };
    }
    return { firstWord.toString(), withoutBlanksAround(line.sliced(firstWord.size())).toString() };
}
