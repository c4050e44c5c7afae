#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>

// The system's ANSI code page: the 8-bit text of the debtor list and of settings files written by Windows
// programs. Windows-1252 until the program names the system's own (useAnsiCodePage), which on Linux it stays.
// A character the code page cannot hold becomes the ASCII base letter of its canonical decomposition (é stays
// é, ő becomes o) or "?" when it has none; one byte per character, surrogate pairs included. The text is
// composed first, so that a letter followed by a combining accent counts as one character.
QByteArray toAnsi(const QString& text);
// The same, the first limit bytes of it written into bytes; the number written. cut, when given, tells
// whether characters were left behind the limit.
qsizetype toAnsiInto(QStringView text, char* bytes, qsizetype limit, bool* cut = nullptr);
// Whether the code page holds every character of text as it stands.
bool holdsAnsi(QStringView text);
// A byte without a character of its own (in Windows-1252 0x81, 0x8D, 0x8F, 0x90 and 0x9D) becomes the
// control character of the same number, as the system's conversion gives it.
QString fromAnsi(QByteArrayView bytes);
// The same, written into text, whose memory serves again for the next one.
void fromAnsiInto(QByteArrayView bytes, QString& text);
// The character of one byte.
char16_t ansiCharacter(uchar byte);
// The ASCII at the start of text, which every 8-bit code page holds as it is, copied into bytes (room for
// text.size()); the number copied.
qsizetype copyLeadingAscii(QStringView text, char* bytes);

// The characters of the 256 bytes of a single-byte code page whose lower half is ASCII.
using AnsiCharacters = std::array<char16_t, 256>;
// The code page from now on: called once, at the start of a program, before any text is converted.
void useAnsiCodePage(const AnsiCharacters& characters);
// Windows-1252's characters.
const AnsiCharacters& windows1252Characters();
