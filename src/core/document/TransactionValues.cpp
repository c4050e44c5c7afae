#include "core/document/TransactionValues.h"

#include "core/common/Windows1252.h"
#include "core/document/Formatters.h"
#include "core/document/TownAndPostcode.h"
#include "core/import/DebtorTable.h"

void readTransactionValues(const DebtorTable& q, MessageVersion version, TransactionValues& values)
{
    // Cleaning keeps blanks and makes none, so taking them out afterwards is taking them out first.
    CleanSepaTextInto(q.bytes(DebtorTable::KlantID), values.endToEndId);
    values.endToEndId.remove(u' ');
    CleanSepaTextInto(q.bytes(DebtorTable::Naam), values.name);
    fromWindows1252Into(q.bytes(DebtorTable::Country), values.country);
    CleanSepaTextInto(q.bytes(DebtorTable::Adres1), values.addressLine1);
    CleanSepaTextInto(q.bytes(DebtorTable::Adres2), values.addressLine2);
    if (version == MessageVersion::Pain00800108) {
        TownAndPostcode townAndPostcode = splitTownAndPostcode(values.addressLine2);
        values.postcode = std::move(townAndPostcode.postcode);
        values.town = std::move(townAndPostcode.town);
    }
    fromWindows1252Into(q.bytes(DebtorTable::IBAN), values.iban);
    fromWindows1252Into(q.bytes(DebtorTable::BIC), values.bic);
    CleanSepaTextInto(q.bytes(DebtorTable::BetaalRef), values.remittanceInformation);
}
