#pragma once

#include "core/sepa/TextLimits.h"

#include <QtGlobal>
#include <array>

// The twelve fields of a debtor record, in their order, each described once: what it holds. Where the
// workbook's layout finds each is import/WorkbookLayout.h; how the grid shows it, gui/DebtorColumns.h.
namespace Debtor {

enum Field {
    KlantID,
    Naam,
    Adres1,
    Adres2,
    Country,
    DOM80,
    IBAN,
    BIC,
    Bedrag,
    Type,
    BetaalRef,
    Handtekening
};
inline constexpr int FieldCount = 12;

// A field's bit in a set of fields.
inline constexpr quint16 bitOf(Field field) { return quint16(1u << field); }

enum class Kind { Text, Real, DateTime };
// What the import makes of a cell's text before storing it: nothing; every blank and hyphen-minus taken out;
// an IBAN's separators taken out and its letters in capitals; the letters in capitals.
enum class Form { AsTyped, WithoutBlanksAndHyphens, Iban, Capitals };

struct FieldDescription
{
    const char* name; // as messages name the field
    Kind kind;
    // The characters a text holds, in the list's code page a byte each; 0 for the other kinds. The free
    // texts hold what the message allows.
    int size;
    Form form;
};

inline constexpr std::array<FieldDescription, FieldCount> fields { {
    { "KlantID", Kind::Text, TextLimits::identifier, Form::AsTyped },
    { "Naam", Kind::Text, TextLimits::name, Form::AsTyped },
    { "Adres1", Kind::Text, TextLimits::addressLine, Form::AsTyped },
    { "Adres2", Kind::Text, TextLimits::addressLine, Form::AsTyped },
    { "Country", Kind::Text, 20, Form::AsTyped },
    // "DOM80" and the number make OrgnlMndtId, an identifier.
    { "DOM80", Kind::Text, TextLimits::identifier - 5, Form::WithoutBlanksAndHyphens },
    { "IBAN", Kind::Text, 34, Form::Iban },
    { "BIC", Kind::Text, 20, Form::Capitals },
    { "Bedrag", Kind::Real, 0, Form::AsTyped },
    { "Type", Kind::Text, 20, Form::AsTyped },
    { "BetaalRef", Kind::Text, TextLimits::remittance, Form::AsTyped },
    { "Handtekening", Kind::DateTime, 0, Form::AsTyped },
} };

constexpr const FieldDescription& describe(Field field) { return fields[size_t(field)]; }

}
