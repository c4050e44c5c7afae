#pragma once

#include "core/debtors/DebtorFields.h"
#include "core/sepa/MessageVersion.h"

#include <QByteArray>
#include <QByteArrayView>

class DebtorRecord;

// The values of a debtor record as its transaction writes them in a version of the message: cleaned
// where the document cleans them, and the free texts cut to what the message allows, not yet escaped for XML.
// The import's row checks judge these same values. They stay in the list's code page: the cleaned ones are
// ASCII, the others the list's own bytes.
struct TransactionValues
{
    QByteArray endToEndId; // the customer number without blanks, cleaned
    QByteArray name;
    QByteArrayView country;
    QByteArray addressLine1;
    QByteArray addressLine2;
    QByteArray postcode; // the postcode and the town of addressLine2, in the 2019 version only
    QByteArrayView town; // a part of addressLine2
    QByteArrayView iban;
    QByteArrayView bic;
    QByteArray remittanceInformation;
    // One bit per field (Naam, Adres1, Adres2, BetaalRef) whose cleaned text was longer than the message
    // allows, and is cut to it.
    quint16 cutToLimit = 0;
};

// Which values are read: all that the transaction writes, or those the row checks judge, which leave out the
// remittance information and, in the 2009 version, the address lines (they stay as they were; only whether
// they are cut is told).
enum class ValuesRead { Written, Judged };

// A free text of the record (Naam, Adres1, Adres2, BetaalRef, in the list's code page) as the document writes
// it: cleaned into cleaned, and cut to what the message allows; true when it was cut.
bool readWrittenFreeText(QByteArrayView ansi, Debtor::Field field, QByteArray& cleaned);

// Written into values, whose texts' memory serves again for the next record; the views stay valid until the
// list changes.
void readTransactionValues(const DebtorRecord& record, MessageVersion version, TransactionValues& values,
    ValuesRead read = ValuesRead::Written);
