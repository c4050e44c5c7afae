#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

// Day numbers: days since 1899-12-30 00:00, the fraction the time of day.
QString FormatDateCompact(double dateTime); // "20140305"
QString FormatDateIso(double dateTime); // "2014-03-05"
QString FormatTimeCompact(double dateTime); // "090703"
QString FormatDateTimeIso(double dateTime); // "2014-03-05T09:07:03"
// FormatDateIso as ASCII bytes written at out, which has room for maxDateBytes; returns their end.
inline constexpr int maxDateBytes = 24;
char* WriteDateIso(double dateTime, char* out);

// "1234.50": rounded half away from zero at the cent, decided on the exact binary value.
// Every digit is written at any magnitude; not-a-number and the infinities give "NaN", "INF", "-INF",
// which no reader takes for an amount.
QString FormatAmount(double amount);
// The amount in whole cents, rounded exactly as FormatAmount rounds it.
// Throws ZelvoraError when the amount is not finite or its cents do not fit in 64 bits.
qint64 AmountToCents(double amount);
// Whole cents as FormatAmount writes them: "-12.50", "0.00".
QString FormatCents(qint64 cents);
// FormatAmount of an amount whose cents fit in 64 bits, as ASCII bytes written at out, which has room for
// maxAmountBytes; returns their end, or null for any other amount (which only FormatAmount writes).
inline constexpr int maxAmountBytes = 24;
char* WriteAmount(double amount, char* out);

// The text reduced to the SEPA basic Latin character set.
QString CleanSepaText(const QString& text);
// CleanSepaText of a Windows-1252 text, such as a field of the debtor table, written into cleaned (ASCII
// without a character XML escapes, so the same bytes in the code page, in UTF-8 and in the document), whose
// memory serves again for the next text.
void CleanSepaTextInto(QByteArrayView windows1252, QByteArray& cleaned);
// Every occurrence of search, found left to right without overlap, replaced; never searched again.
QString ReplaceAll(const QString& text, const QString& search, const QString& replacement);
