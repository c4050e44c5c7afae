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

// The templates of one version, each version's in a file of its own (versions/), declared here for every
// row of the versions' table so that each use sees it.
template <MessageVersion version> const MessageTemplates& templatesOf();
template <> const MessageTemplates& templatesOf<MessageVersion::Pain00800102>();
template <> const MessageTemplates& templatesOf<MessageVersion::Pain00800108>();

const MessageTemplates& messageTemplates(MessageVersion version);
