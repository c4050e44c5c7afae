#include "core/sepa/Iban.h"

#include "core/common/CodeUnits.h"
#include "core/sepa/Countries.h"
#include "core/sepa/IbanRegistry.h"
#include "core/sepa/Mod97.h"
#include "core/sepa/NationalCheckDigits.h"

#include <algorithm>

namespace {

// Whether bban has the registry's structure: runs of a length and a kind, "3!n" three digits, "4!a" four
// capitals, "12!c" twelve capitals or digits.
template <typename View> bool hasStructure(View bban, std::string_view structure)
{
    qsizetype at = 0;
    int count = 0;
    for (const char c : structure) {
        if (c >= '0' && c <= '9') {
            count = count * 10 + (c - '0');
        } else if (c != '!') {
            if (at + count > bban.size())
                return false;
            for (const auto unit : bban.sliced(at, count)) {
                const bool fits = c == 'n' ? isAsciiDigit(unit)
                    : c == 'a'             ? isAsciiCapital(unit)
                                           : isAsciiCapitalOrDigit(unit);
                if (!fits)
                    return false;
            }
            at += count;
            count = 0;
        }
    }
    return at == bban.size();
}

template <typename View> IbanFault ibanFaultIn(View iban)
{
    if (iban.size() < 5 || !isAsciiCapital(iban[0]) || !isAsciiCapital(iban[1]))
        return IbanFault::Invalid;
    const CountryLetters code(iban);
    const IbanCountry* country = ibanCountry(code);
    if (!country || iban.size() != country->length || !isAsciiDigit(iban[2]) || !isAsciiDigit(iban[3]))
        return IbanFault::Invalid;
    const View bban = iban.sliced(4);
    if (!hasStructure(bban, country->bbanStructure) || !checkDigitsHold(iban.first(4), bban))
        return IbanFault::Invalid;
    // Capitals and digits only by now, at most 30 of them.
    char bbanBytes[30];
    std::transform(bban.begin(), bban.end(), bbanBytes, [](auto unit) { return char(unitOf(unit)); });
    if (!nationalCheckDigitsHold(code, QByteArrayView(bbanBytes, bban.size())))
        return IbanFault::Invalid;
    return isSepaCountry(code) ? IbanFault::None : IbanFault::OutsideSepa;
}

}

IbanFault ibanFault(QStringView iban) { return ibanFaultIn(iban); }
IbanFault ibanFault(QByteArrayView ansi) { return ibanFaultIn(ansi); }

bool isIbanSeparator(char16_t c)
{
    return c == u' ' || c == u'-' || c == u'\t' || c == u'\u00A0' || c == u'\u202F';
}

QString ibanForm(const QString& typed)
{
    QString form = typed;
    form.removeIf([](QChar c) { return isIbanSeparator(c.unicode()); });
    return form.toUpper();
}
