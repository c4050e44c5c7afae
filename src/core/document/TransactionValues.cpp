#include "core/document/TransactionValues.h"

#include "core/document/Formatters.h"
#include "core/document/TownAndPostcode.h"
#include "core/import/DebtorTable.h"

TransactionValues transactionValuesOf(const DebtorTable& q)
{
    const QString addressLine2 = CleanSepaText(q.text(DebtorTable::Adres2));
    TownAndPostcode townAndPostcode = splitTownAndPostcode(addressLine2);
    return {
        CleanSepaText(ReplaceAll(q.text(DebtorTable::KlantID), QStringLiteral(" "), {})),
        CleanSepaText(q.text(DebtorTable::Naam)),
        q.text(DebtorTable::Country),
        CleanSepaText(q.text(DebtorTable::Adres1)),
        addressLine2,
        std::move(townAndPostcode.postcode),
        std::move(townAndPostcode.town),
        q.text(DebtorTable::IBAN),
        q.text(DebtorTable::BIC),
        CleanSepaText(q.text(DebtorTable::BetaalRef)),
    };
}
