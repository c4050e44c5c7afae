#pragma once

#include "core/debtors/DebtorList.h"
#include "core/import/ImportedDebtors.h"
#include "core/settings/AppSettings.h"

#include <QList>
#include <QStringList>

// Sheet 1, titles in row 1, the twelve fields in columns A to L from firstRow down; the 2009 message version.
TAppSettings debtorLayout(qint32 firstRow = 2);

// One field of a record as text: "<null>" for a null field, numbers with all their digits.
QString debtorFieldText(const DebtorRecord& record, Debtor::Field field);

// Every field of every row, in order, a begun record's last.
QList<QStringList> debtorRecords(const DebtorList& debtors);
QList<QStringList> debtorRecords(const ImportedDebtors& debtors);
