#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// IBANs (ISO 13616) as the banks take them.

enum class IbanFault {
    None,
    OutsideSepa, // a valid IBAN of a country where SEPA direct debits are not collected
    Invalid, // any other fault
};

// Two capital letters of a country of the IBAN registry, two check digits that make the whole give 1 modulo
// 97, and the BBAN of that country: its length, its pattern of digits, capitals and alphanumerics, and its
// national check digits where the country defines them.
IbanFault ibanFault(QStringView iban);
IbanFault ibanFault(QByteArrayView ansi);

// What people type inside an IBAN to group it, which is not part of it: a blank, a hyphen, a tab, a no-break
// space (U+00A0, U+202F).
bool isIbanSeparator(char16_t c);
// An IBAN as typed, as the document writes it: without separators, its letters in capitals.
QString ibanForm(const QString& typed);
