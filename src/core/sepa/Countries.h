#pragma once

#include "core/common/CodeUnits.h"

#include <QByteArrayView>
#include <QStringView>

// Countries as the banks know them, as data (Countries.cpp names the sources).

// The two letters of a country code at the start of code, a text or bytes of the list's code page, as a text
// the functions below take; code holds two units at least.
class CountryLetters
{
public:
    template <typename View>
    explicit CountryLetters(View code)
        : m_units { unitOf(code[0]), unitOf(code[1]) }
    {
    }
    operator QStringView() const { return QStringView(m_units, 2); }

private:
    char16_t m_units[2];
};

// An ISO 3166-1 alpha-2 code, or XK; not "UK" nor "EL", the codes people often write for GB and GR.
bool isCountryCode(QStringView text);
bool isCountryCode(QByteArrayView ansi);

// A country of the European Economic Area, by its code.
bool isEeaCountry(QStringView code);
// A country or territory where SEPA direct debits are collected: the EEA and the others the EPC lists.
bool isSepaCountry(QStringView code);

// Whether a BIC of bicCountry may serve an account of an IBAN of ibanCountry: the same country, or two that
// belong together (a Monaco account at a French bank, a Jersey account with a United Kingdom IBAN, ...).
bool belongTogether(QStringView ibanCountry, QStringView bicCountry);
