#pragma once

#include "core/import/DebtorTable.h"
#include "core/settings/AppSettings.h"

#include <QList>
#include <QStringList>

// Sheet 1, titles in row 1, the twelve fields in columns A to L from firstRow down; the 2009 message version.
TAppSettings debtorLayout(qint32 firstRow = 2);

// One field of the current record as text: "<null>" for a null field, numbers with all their digits.
QString debtorFieldText(const DebtorTable& q, DebtorTable::Field field);

// Every field of every record, in order; First commits a begun record.
QList<QStringList> debtorRecords(DebtorTable& q);
