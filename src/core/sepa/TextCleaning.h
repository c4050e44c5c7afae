#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The text in the SEPA basic Latin character set: spelled in ASCII as the EPC's best practice asks ("Zoë &
// Co" gives "Zoe + Co"), then every character outside the set (the letters, the digits and " /-?:().,'+")
// dropped.
QString CleanSepaText(const QString& text);
// CleanSepaText of a text in the ANSI code page, such as a field of the debtor list, written into cleaned
// (ASCII without a character XML escapes, so the same bytes in the code page, in UTF-8 and in the document),
// whose memory serves again for the next text.
void cleanSepaTextInto(QByteArrayView ansi, QByteArray& cleaned);
// Whether cleanSepaTextInto of the text gives more than limit characters (a character may be spelled out in
// several), worked out without writing it.
bool cleanedLongerThan(QByteArrayView ansi, qsizetype limit);
