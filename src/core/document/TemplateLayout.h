#pragma once

#include <QString>

struct TAppSettings;
struct TransactionValues;

// The schema refuses an empty element, so an optional value that is empty leaves its element out: an empty
// address line its AdrLine, an empty remittance text the whole RmtInf. An empty BIC becomes the form for
// "no BIC", Othr/Id NOTPROVIDED. Values that are present leave the template as it is.

// The transaction template as the transaction of these values uses it.
QString transactionLayout(const QString& transactionTemplate, const TransactionValues& values);

// The payment-block template as the creditor of these settings uses it.
QString paymentBlockLayout(const QString& blockTemplate, const TAppSettings& settings);
