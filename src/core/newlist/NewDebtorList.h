#pragma once

#include "core/debtors/DebtorFields.h"

#include <QDate>
#include <QString>
#include <array>

struct TAppSettings;

// The example row of a new debtor list: the text fields as typed (empty where the example has none), the
// amount and the signature date. Its IBAN is no valid one, so that an example row left in the list never
// reaches the bank.
struct ExampleDebtor
{
    std::array<QString, Debtor::FieldCount> texts;
    double amount;
    QDate signature;
};
ExampleDebtor exampleDebtor(QDate today);

// Writes a new debtor workbook (.xlsx) at path in the layout of settings: on the layout's sheet, the title
// row just above its first row and the example row on it, each field in its column. The columns of the
// customer number, the DOM80 number, the IBAN, the BIC and the payment reference are formatted as text (so
// that leading zeros stay), the amount as a number with two decimals, the signature date as a date. Written
// whole or not at all; an existing file is replaced only when mayReplace, else nothing is written and the
// call returns false. Throws ZelvoraError for a layout it cannot write (a sheet, row or column outside a
// workbook, two fields in one column) or a file it cannot write.
bool writeNewDebtorList(const QString& path, const TAppSettings& settings, QDate today, bool mayReplace);
