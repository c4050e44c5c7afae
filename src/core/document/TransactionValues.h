#pragma once

#include "core/document/MessageVersion.h"

#include <QString>

class DebtorTable;

// The values of the current record of q as its transaction writes them in a version of the message: cleaned
// where the document cleans them, not yet escaped for XML. The import's row checks judge these same values.
struct TransactionValues
{
    QString endToEndId; // the customer number without blanks, cleaned
    QString name;
    QString country;
    QString addressLine1;
    QString addressLine2;
    QString postcode; // the postcode and the town of addressLine2, in the 2019 version only
    QString town;
    QString iban;
    QString bic;
    QString remittanceInformation;
};

// Written into values, whose texts' memory serves again for the next record.
void readTransactionValues(const DebtorTable& q, MessageVersion version, TransactionValues& values);
