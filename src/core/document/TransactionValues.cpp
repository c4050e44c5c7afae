#include "core/document/TransactionValues.h"

#include "core/document/Formatters.h"
#include "core/document/TownAndPostcode.h"
#include "core/import/DebtorTable.h"

void readTransactionValues(
    const DebtorTable& q, MessageVersion version, TransactionValues& values, ValuesRead read)
{
    const bool written = read == ValuesRead::Written;
    const std::array<QByteArrayView, DebtorTable::FieldCount> texts = q.allBytes();
    // Cleaning keeps blanks and makes none, so taking them out afterwards is taking them out first.
    CleanSepaTextInto(texts[DebtorTable::KlantID], values.endToEndId);
    values.endToEndId.removeIf([](char c) { return c == ' '; });
    CleanSepaTextInto(texts[DebtorTable::Naam], values.name);
    values.country = texts[DebtorTable::Country];
    if (written || version == MessageVersion::Pain00800108) {
        CleanSepaTextInto(texts[DebtorTable::Adres1], values.addressLine1);
        CleanSepaTextInto(texts[DebtorTable::Adres2], values.addressLine2);
    }
    if (version == MessageVersion::Pain00800108)
        splitTownAndPostcode(values.addressLine2, values.postcode, values.town);
    values.iban = texts[DebtorTable::IBAN];
    values.bic = texts[DebtorTable::BIC];
    if (written)
        CleanSepaTextInto(texts[DebtorTable::BetaalRef], values.remittanceInformation);
}
