#include "core/sepa/Bic.h"

#include "core/common/CodeUnits.h"
#include "core/sepa/Countries.h"

#include <algorithm>

namespace {

template <typename View> bool isValidBicIn(View bic)
{
    if (bic.size() != 8 && bic.size() != 11)
        return false;
    const char16_t location1 = unitOf(bic[6]);
    const char16_t location2 = unitOf(bic[7]);
    const View bank = bic.first(4);
    const View branch = bic.sliced(8);
    return std::all_of(bank.begin(), bank.end(), [](auto c) { return isAsciiCapital(c); })
        && isCountryCode(CountryLetters(bic.sliced(4, 2)))
        && (isAsciiCapital(location1) || (location1 >= u'2' && location1 <= u'9'))
        && ((isAsciiCapital(location2) && location2 != u'O') || isAsciiDigit(location2))
        && std::all_of(branch.begin(), branch.end(), [](auto c) { return isAsciiCapitalOrDigit(c); });
}

}

bool isValidBic(QStringView bic) { return isValidBicIn(bic); }
bool isValidBic(QByteArrayView ansi) { return isValidBicIn(ansi); }

bool isTestBic(QByteArrayView validBic) { return validBic[7] == '0'; }

QString bicForm(const QString& typed) { return typed.toUpper(); }
