#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// A BIC (ISO 9362) as the schema and the banks take it: four letters of the bank, the two letters of an ISO
// 3166 country (or XK), a location code of a capital or a digit 2-9 and a capital other than O or a digit,
// and optionally a branch code of three capitals or digits.
bool isValidBic(QStringView bic);
bool isValidBic(QByteArrayView ansi);

// Whether a valid BIC is one of a test system: the second character of its location code is 0.
bool isTestBic(QByteArrayView validBic);

// A BIC as the document writes it: in capitals.
QString bicForm(const QString& typed);
