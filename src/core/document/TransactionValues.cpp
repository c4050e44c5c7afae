#include "core/document/TransactionValues.h"

#include "core/document/Formatters.h"
#include "core/document/TownAndPostcode.h"
#include "core/import/DebtorTable.h"

void readTransactionValues(const DebtorTable& q, MessageVersion version, TransactionValues& values)
{
    const std::array<QByteArrayView, DebtorTable::FieldCount> texts = q.allBytes();
    // Cleaning keeps blanks and makes none, so taking them out afterwards is taking them out first.
    CleanSepaTextInto(texts[DebtorTable::KlantID], values.endToEndId);
    values.endToEndId.removeIf([](char c) { return c == ' '; });
    CleanSepaTextInto(texts[DebtorTable::Naam], values.name);
    values.country = texts[DebtorTable::Country];
    CleanSepaTextInto(texts[DebtorTable::Adres1], values.addressLine1);
    CleanSepaTextInto(texts[DebtorTable::Adres2], values.addressLine2);
    if (version == MessageVersion::Pain00800108) {
        TownAndPostcode townAndPostcode = splitTownAndPostcode(
            QString::fromLatin1(values.addressLine2.constData(), values.addressLine2.size()));
        values.postcode = std::move(townAndPostcode.postcode);
        values.town = std::move(townAndPostcode.town);
    }
    values.iban = texts[DebtorTable::IBAN];
    values.bic = texts[DebtorTable::BIC];
    CleanSepaTextInto(texts[DebtorTable::BetaalRef], values.remittanceInformation);
}
