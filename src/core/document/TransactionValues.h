#pragma once

#include <QString>

class DebtorTable;

// The values of the current record of q as its transaction writes them: cleaned where the document cleans
// them, not yet escaped for XML. The import's row checks judge these same values.
struct TransactionValues
{
    QString endToEndId; // the customer number without blanks, cleaned
    QString name;
    QString country;
    QString addressLine1;
    QString addressLine2;
    QString postcode; // the postcode and the town of addressLine2
    QString town;
    QString iban;
    QString bic;
    QString remittanceInformation;
};

TransactionValues transactionValuesOf(const DebtorTable& q);
// The same, written into values, whose texts' memory serves again for the next record.
void readTransactionValues(const DebtorTable& q, TransactionValues& values);
