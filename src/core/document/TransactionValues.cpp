#include "core/document/TransactionValues.h"

#include "core/document/Formatters.h"
#include "core/document/TownAndPostcode.h"
#include "core/import/DebtorTable.h"

void readTransactionValues(const DebtorTable& q, MessageVersion version, TransactionValues& values)
{
    // Cleaning keeps blanks and makes none, so taking them out afterwards is taking them out first.
    CleanSepaTextInto(q.bytes(DebtorTable::KlantID), values.endToEndId);
    values.endToEndId.removeIf([](char c) { return c == ' '; });
    CleanSepaTextInto(q.bytes(DebtorTable::Naam), values.name);
    values.country = q.bytes(DebtorTable::Country);
    CleanSepaTextInto(q.bytes(DebtorTable::Adres1), values.addressLine1);
    CleanSepaTextInto(q.bytes(DebtorTable::Adres2), values.addressLine2);
    if (version == MessageVersion::Pain00800108) {
        TownAndPostcode townAndPostcode = splitTownAndPostcode(
            QString::fromLatin1(values.addressLine2.constData(), values.addressLine2.size()));
        values.postcode = std::move(townAndPostcode.postcode);
        values.town = std::move(townAndPostcode.town);
    }
    values.iban = q.bytes(DebtorTable::IBAN);
    values.bic = q.bytes(DebtorTable::BIC);
    CleanSepaTextInto(q.bytes(DebtorTable::BetaalRef), values.remittanceInformation);
}
