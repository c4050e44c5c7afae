#pragma once

#include "core/sepa/MessageVersion.h"

#include <QString>

// The four templates of a message version, each line ending in CR LF. The postal addresses, which the
// versions write in forms of their own, are laid out per address (TemplateLayout).
struct MessageTemplates
{
    QString document; // the document with its group header
    QString paymentBlock; // one payment-information block
    QString transaction; // one transaction
    QString transactionDom80; // one transaction under a mandate migrated from DOM80
};

// The templates of one version, each version's in a file of its own (versions/).
template <MessageVersion version> const MessageTemplates& templatesOf();

const MessageTemplates& messageTemplates(MessageVersion version);
