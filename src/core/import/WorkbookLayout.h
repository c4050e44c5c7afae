#pragma once

#include "core/debtors/DebtorFields.h"
#include "core/settings/AppSettings.h"

#include <array>

// Where the workbook's layout finds a debtor field: the setting that holds its column, and the caption by
// which the parameters dialog shows that setting and the log names the field.
struct LayoutColumn
{
    qint32 TAppSettings::*column;
    const char* caption;
};

// Every field's, in the fields' order.
inline constexpr std::array<LayoutColumn, Debtor::FieldCount> layoutColumns { {
    { &TAppSettings::ExcelColumnKlantID, "Uniek klantnummer" },
    { &TAppSettings::ExcelColumnNaam, "Naam" },
    { &TAppSettings::ExcelColumnAdres1, "Straat + huisnummer" },
    { &TAppSettings::ExcelColumnAdres2, "Postcode + Gemeente" },
    { &TAppSettings::ExcelColumnLand, "Landcode" },
    { &TAppSettings::ExcelColumnDOM80, "Dom80" },
    { &TAppSettings::ExcelColumnIBAN, "IBAN" },
    { &TAppSettings::ExcelColumnBIC, "BIC" },
    { &TAppSettings::ExcelColumnBedrag, "Bedrag" },
    { &TAppSettings::ExcelColumnType, "FRST/RCUR" },
    { &TAppSettings::ExcelColumnBetaalRef, "Betaalreferentie" },
    { &TAppSettings::ExcelColumnDatumHandtekening, "Datum handtekening" },
} };

constexpr const LayoutColumn& layoutColumnOf(Debtor::Field field) { return layoutColumns[size_t(field)]; }

// The worksheet column (from 1) in which settings place field.
inline qint32 columnOf(const TAppSettings& settings, Debtor::Field field)
{
    return settings.*layoutColumnOf(field).column;
}
