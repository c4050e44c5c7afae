#pragma once

#include <QString>

// The four document templates, each line ending in CR LF.
extern const QString mTemplate; // the document with its group header
extern const QString mPIB; // one payment-information block
extern const QString mDbt; // one transaction
extern const QString mDbtDOM80; // one transaction under a mandate migrated from DOM80
