#include "core/sepa/BankChecks.h"

#include "core/common/CodeUnits.h"
#include "core/sepa/Countries.h"
#include "core/sepa/Mod97.h"
#include "core/sepa/TextLimits.h"
#include "core/sepa/TownAndPostcode.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

template <typename View> bool allCapitalsOrDigits(View text)
{
    return std::all_of(text.begin(), text.end(), [](auto c) { return isAsciiCapitalOrDigit(c); });
}

}

bool keepsSlashRule(QByteArrayView identifier)
{
    return !identifier.startsWith('/') && !identifier.endsWith('/') && !identifier.contains("//");
}

bool isValidDom80Number(QByteArrayView ansi)
{
    const auto letterDigitOrSlash
        = [](char c) { return isAsciiDigit(c) || isAsciiCapital(c) || (c >= 'a' && c <= 'z') || c == '/'; };
    // Behind "DOM80" in OrgnlMndtId, an identifier.
    return !ansi.isEmpty() && ansi.size() <= TextLimits::identifier - 5
        && std::all_of(ansi.begin(), ansi.end(), letterDigitOrSlash) && keepsSlashRule(ansi);
}

bool isBelgianEnterpriseNumber(QStringView number)
{
    if (number.size() != 10 || !std::all_of(number.begin(), number.end(), isAsciiDigit<QChar>)
        || (number[0] != u'0' && number[0] != u'1'))
        return false;
    const int firstEight = number.first(8).toInt();
    return number.sliced(8).toInt() == 97 - firstEight % 97;
}

bool isValidEnterpriseNumber(QStringView number, QStringView country)
{
    if (country == u"BE")
        return isBelgianEnterpriseNumber(number);
    return !number.isEmpty() && number.size() <= TextLimits::identifier - 6 && allCapitalsOrDigits(number);
}

namespace {

// The national part of a creditor identifier by its country's published rule: in Belgium the creditor's
// enterprise number, in the Netherlands its KvK number (8 digits) and 4 digits; elsewhere any.
bool holdsNationalRule(QStringView country, QStringView nationalPart)
{
    if (country == u"BE")
        return isBelgianEnterpriseNumber(nationalPart);
    if (country == u"NL")
        return nationalPart.size() == 12
            && std::all_of(nationalPart.begin(), nationalPart.end(), isAsciiDigit<QChar>);
    return true;
}

}

bool isValidCreditorIdentifier(QStringView identifier)
{
    if (identifier.size() < 8 || identifier.size() > TextLimits::identifier
        || !isCountryCode(identifier.first(2)) || !isAsciiDigit(identifier[2]) || !isAsciiDigit(identifier[3])
        || !allCapitalsOrDigits(identifier.sliced(4)))
        return false;
    // The business code, the three characters behind the check digits, takes no part in them.
    return checkDigitsHold(identifier.first(4), identifier.sliced(7))
        && holdsNationalRule(identifier.first(2), identifier.sliced(7));
}

namespace {

// A character a byte in the debtor list's code page.
bool fitsLength(QByteArrayView ansi, qsizetype maxCharacters) { return ansi.size() <= maxCharacters; }

template <typename View> QStringList townAndPostcodeFaultsOf(bool addressWritten, View town, View postcode)
{
    QStringList faults;
    // An address that is written at all needs its town; a line of blanks holds none either.
    if (addressWritten && town.isEmpty())
        faults << QStringLiteral("Gemeente ontbreekt.");
    if (!fitsLength(town, TextLimits::town))
        faults << QStringLiteral("Gemeente mag hoogstens 35 tekens hebben.");
    if (!fitsLength(postcode, TextLimits::postcode))
        faults << QStringLiteral("Postcode mag hoogstens 16 tekens hebben.");
    return faults;
}

}

QStringList townAndPostcodeFaults(QStringView addressLine1, QStringView addressLine2)
{
    const TownAndPostcode split = splitTownAndPostcode(addressLine2);
    return townAndPostcodeFaultsOf(!addressLine1.isEmpty() || !addressLine2.isEmpty(),
        QStringView(split.town), QStringView(split.postcode));
}

QStringList townAndPostcodeFaults(bool addressWritten, QByteArrayView town, QByteArrayView postcode)
{
    return townAndPostcodeFaultsOf(addressWritten, town, postcode);
}

bool fitsLength(QStringView text, qsizetype maxCharacters)
{
    return text.size() <= maxCharacters || text.toUcs4().size() <= maxCharacters;
}
