#pragma once

#include <QByteArrayView>
#include <QStringView>

// The most UTF-8 bytes that one code unit of a value can become: "&amp;".
constexpr qsizetype maxEscapedBytesPerUnit = 5;
// A value made fit for XML character data, as UTF-8, what the document file receives, written from out on
// (room for maxEscapedBytesPerUnit bytes a code unit); the end of what was written. "&", "<" and ">" become
// entity references, and the characters that XML 1.0 does not allow at all (most C0 controls, U+FFFE,
// U+FFFF, unpaired surrogates) are dropped, so that the document stays well-formed whatever a cell or a
// setting holds.
char* writeXmlEscaped(QStringView value, char* out);
// The same for a text in the ANSI code page, each byte written as its character is.
char* writeXmlEscaped(QByteArrayView ansi, char* out);
