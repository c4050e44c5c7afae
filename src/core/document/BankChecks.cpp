#include "core/document/BankChecks.h"

#include "core/document/TownAndPostcode.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <string_view>

namespace {

struct IbanLength
{
    std::u16string_view country;
    qsizetype length;
};

// The IBAN length of every country of the SEPA schemes (IBAN registry); an IBAN of another country gets
// the general form only.
constexpr std::array<IbanLength, 42> ibanLengths { {
    { u"AD", 24 },
    { u"AL", 28 },
    { u"AT", 20 },
    { u"BE", 16 },
    { u"BG", 22 },
    { u"CH", 21 },
    { u"CY", 28 },
    { u"CZ", 24 },
    { u"DE", 22 },
    { u"DK", 18 },
    { u"EE", 20 },
    { u"ES", 24 },
    { u"FI", 18 },
    { u"FR", 27 },
    { u"GB", 22 },
    { u"GI", 23 },
    { u"GR", 27 },
    { u"HR", 21 },
    { u"HU", 28 },
    { u"IE", 22 },
    { u"IS", 26 },
    { u"IT", 27 },
    { u"LI", 21 },
    { u"LT", 20 },
    { u"LU", 20 },
    { u"LV", 21 },
    { u"MC", 27 },
    { u"MD", 24 },
    { u"ME", 22 },
    { u"MK", 19 },
    { u"MT", 31 },
    { u"NL", 18 },
    { u"NO", 15 },
    { u"PL", 28 },
    { u"PT", 25 },
    { u"RO", 24 },
    { u"RS", 22 },
    { u"SE", 24 },
    { u"SI", 19 },
    { u"SK", 24 },
    { u"SM", 27 },
    { u"VA", 22 },
} };

// The 2019 version's TwnNm and PstCd.
constexpr qsizetype longestTown = 35;
constexpr qsizetype longestPostcode = 16;

bool matches(const QRegularExpression& pattern, QStringView text) { return pattern.match(text).hasMatch(); }

QString joined(QStringView first, QStringView second)
{
    QString text;
    text += first;
    text += second;
    return text;
}

QRegularExpression anchored(const char* pattern)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(QLatin1String(pattern)));
}

}

bool isCountryCode(QStringView text)
{
    static const QRegularExpression pattern = anchored("[A-Z]{2}");
    return matches(pattern, text);
}

bool isValidIban(QStringView iban)
{
    static const QRegularExpression pattern = anchored("[A-Z]{2}[0-9]{2}[A-Z0-9]{1,30}");
    if (!matches(pattern, iban))
        return false;
    const QStringView country = iban.first(2);
    const auto known = std::find_if(ibanLengths.begin(), ibanLengths.end(),
        [country](const IbanLength& entry) { return country == QStringView(entry.country); });
    if (known != ibanLengths.end() && iban.size() != known->length)
        return false;
    return mod97(joined(iban.sliced(4), iban.first(4))) == 1;
}

bool isValidBic(QStringView bic)
{
    static const QRegularExpression pattern = anchored("[A-Z]{6}[A-Z2-9][A-NP-Z0-9]([A-Z0-9]{3})?");
    return matches(pattern, bic);
}

bool isValidCreditorIdentifier(QStringView identifier)
{
    static const QRegularExpression pattern = anchored("[A-Z]{2}[0-9]{2}[A-Z0-9]{3}[A-Z0-9]{1,28}");
    if (!matches(pattern, identifier))
        return false;
    return mod97(joined(identifier.sliced(7), identifier.first(4))) == 1;
}

QStringList townAndPostcodeFaults(QStringView addressLine1, QStringView addressLine2)
{
    const TownAndPostcode split = splitTownAndPostcode(addressLine2);
    QStringList faults;
    // An address that is written at all needs its town; a line of blanks holds none either.
    if ((!addressLine1.isEmpty() || !addressLine2.isEmpty()) && split.town.isEmpty())
        faults << QStringLiteral("Gemeente ontbreekt.");
    if (!fitsLength(split.town, longestTown))
        faults << QStringLiteral("Gemeente mag hoogstens 35 tekens hebben.");
    if (!fitsLength(split.postcode, longestPostcode))
        faults << QStringLiteral("Postcode mag hoogstens 16 tekens hebben.");
    return faults;
}

int mod97(QStringView capitalsAndDigits)
{
    int remainder = 0;
    for (const QChar c : capitalsAndDigits) {
        if (c >= u'0' && c <= u'9')
            remainder = (remainder * 10 + (c.unicode() - u'0')) % 97;
        else
            remainder = (remainder * 100 + (c.unicode() - u'A' + 10)) % 97;
    }
    return remainder;
}

bool fitsLength(QStringView text, qsizetype maxCharacters)
{
    return text.size() <= maxCharacters || text.toUcs4().size() <= maxCharacters;
}
