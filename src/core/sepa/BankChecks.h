#pragma once

#include <QByteArrayView>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

// The rules a bank applies to the values of a direct-debit file, one function per rule. Each takes the
// text as the document writes it; those a row of the debtor list is checked by also take its ANSI
// bytes, which they judge alike (the capitals and digits the rules allow are ASCII).

// An identifier that neither begins nor ends with "/" and holds no "//" (EPC230-15), as every identifier of
// the message must.
bool keepsSlashRule(QByteArrayView identifier);

// A former DOM80 mandate number as OrgnlMndtId writes it behind "DOM80": 1 to 30 letters, digits or "/", by
// the slash rule.
bool isValidDom80Number(QByteArrayView ansi);

// A Belgian enterprise number: ten digits, the first 0 or 1, the last two 97 minus the first eight modulo 97.
bool isBelgianEnterpriseNumber(QStringView number);

// The enterprise number of a creditor of country: a Belgian one in Belgium, elsewhere 1 to 29 capitals or
// digits (behind "DOM800" it makes the former creditor identifier of a migrated mandate, an identifier).
bool isValidEnterpriseNumber(QStringView number, QStringView country);

// Country (ISO 3166), two check digits, a business code of three capitals or digits and a national part of 1
// to 28 capitals or digits; the national part, the country and the check digits give 1 modulo 97 (the
// business code takes no part in it). The national part of a Belgian identifier is an enterprise number, that
// of a Dutch one a KvK number of 8 digits and 4 digits.
bool isValidCreditorIdentifier(QStringView identifier);

// An address in the 2019 version's form, from its two address lines as written: "Gemeente ontbreekt." when
// either line is there but the second holds no town (it is empty, a postcode alone or blanks), "Gemeente mag
// hoogstens 35 tekens hebben." and "Postcode mag hoogstens 16 tekens hebben.", in that order; empty when it
// passes or when both lines are empty (no address is written then).
QStringList townAndPostcodeFaults(QStringView addressLine1, QStringView addressLine2);
// The same for an address in the debtor list's code page whose second line has been split already;
// addressWritten when either line is there.
QStringList townAndPostcodeFaults(bool addressWritten, QByteArrayView town, QByteArrayView postcode);

// At most this many characters, counted as the schema counts them (a pair of surrogates is one).
bool fitsLength(QStringView text, qsizetype maxCharacters);
