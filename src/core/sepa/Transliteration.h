#pragma once

#include <QString>

// Texts spelled in Latin letters by ICU's transliterators, as the EPC's best practice for the extended
// character set asks: letters of other scripts spelled in Latin letters, a letter with a diacritic as its
// base letter (capitals staying capitals), ligatures and ß spelled out (a capital one before a small letter
// as "Ae", "Oe", "Th", in capitals elsewhere), typographic quotes and dashes as their plain forms. What has
// no Latin spelling is dropped.

// Every character spelled in ASCII, and "&" as "+".
QString asciiSpelling(const QString& text);

// Only the characters that the ANSI code page cannot hold spelled so (in ASCII), the others as they are: a
// text made fit for the debtor list's code page, where no letter that has a Latin spelling becomes a "?".
QString ansiSpelling(const QString& text);
