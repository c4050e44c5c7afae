#include "core/document/TransactionValues.h"

#include "core/debtors/DebtorList.h"
#include "core/sepa/TextCleaning.h"
#include "core/sepa/TownAndPostcode.h"

namespace {

// The free text of field cleaned into cleaned and cut to what the message allows; told in values when cut.
void readFreeText(const std::array<QByteArrayView, Debtor::FieldCount>& texts, Debtor::Field field,
    QByteArray& cleaned, TransactionValues& values)
{
    if (readWrittenFreeText(texts[field], field, cleaned))
        values.cutToLimit |= Debtor::bitOf(field);
}

// Only whether the free text of field would be cut.
void judgeFreeText(const std::array<QByteArrayView, Debtor::FieldCount>& texts, Debtor::Field field,
    TransactionValues& values)
{
    if (cleanedLongerThan(texts[field], Debtor::describe(field).size))
        values.cutToLimit |= Debtor::bitOf(field);
}

}

bool readWrittenFreeText(QByteArrayView ansi, Debtor::Field field, QByteArray& cleaned)
{
    cleanSepaTextInto(ansi, cleaned);
    const qsizetype limit = Debtor::describe(field).size;
    if (cleaned.size() <= limit)
        return false;
    cleaned.truncate(limit);
    return true;
}

void readTransactionValues(
    const DebtorRecord& record, MessageVersion version, TransactionValues& values, ValuesRead read)
{
    const bool written = read == ValuesRead::Written;
    const bool townAndPostcode = traitsOf(version).addressForm == AddressForm::TownAndPostcode;
    const std::array<QByteArrayView, Debtor::FieldCount> texts = record.texts();
    values.cutToLimit = 0;
    // Cleaning keeps blanks and makes none, so taking them out afterwards is taking them out first.
    cleanSepaTextInto(texts[Debtor::KlantID], values.endToEndId);
    values.endToEndId.removeIf([](char c) { return c == ' '; });
    readFreeText(texts, Debtor::Naam, values.name, values);
    values.country = texts[Debtor::Country];
    if (written || townAndPostcode) {
        readFreeText(texts, Debtor::Adres1, values.addressLine1, values);
        readFreeText(texts, Debtor::Adres2, values.addressLine2, values);
    } else {
        judgeFreeText(texts, Debtor::Adres1, values);
        judgeFreeText(texts, Debtor::Adres2, values);
    }
    if (townAndPostcode)
        splitTownAndPostcode(values.addressLine2, values.postcode, values.town);
    values.iban = texts[Debtor::IBAN];
    values.bic = texts[Debtor::BIC];
    if (written)
        readFreeText(texts, Debtor::BetaalRef, values.remittanceInformation, values);
    else
        judgeFreeText(texts, Debtor::BetaalRef, values);
}
