#pragma once

#include "core/debtors/DebtorFields.h"

#include <array>

// How the grid shows a debtor field: its column's title, and its width in pixels at the drawn font (0: the
// grid fits the column to its title and what it usually holds).
struct DebtorColumn
{
    const char* title;
    int drawnWidth;
};

// Every field's, in the fields' order.
inline constexpr std::array<DebtorColumn, Debtor::FieldCount> debtorColumns { {
    { "KlantID", 63 },
    { "Naam", 163 },
    { "Adres1", 139 },
    { "Adres2", 168 },
    { "Land", 59 },
    { "DOM80", 0 },
    { "IBAN", 0 },
    { "BIC", 0 },
    { "Bedrag", 0 },
    { "Type", 81 },
    { "BetaalRef", 200 },
    { "Handtekening", 0 },
} };
