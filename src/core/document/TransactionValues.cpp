#include "core/document/TransactionValues.h"

#include "core/document/Formatters.h"
#include "core/import/DebtorTable.h"

TransactionValues transactionValuesOf(const DebtorTable& q)
{
    return {
        CleanSepaText(ReplaceAll(q.text(DebtorTable::KlantID), QStringLiteral(" "), {})),
        CleanSepaText(q.text(DebtorTable::Naam)),
        q.text(DebtorTable::Country),
        CleanSepaText(q.text(DebtorTable::Adres1)),
        CleanSepaText(q.text(DebtorTable::Adres2)),
        q.text(DebtorTable::IBAN),
        q.text(DebtorTable::BIC),
        CleanSepaText(q.text(DebtorTable::BetaalRef)),
    };
}
