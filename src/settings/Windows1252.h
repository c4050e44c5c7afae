#pragma once

#include <QByteArray>
#include <QString>

// The 8-bit code page of files copied from a Windows machine. The five bytes the code page leaves undefined
// map to the control characters of the same number, so that every byte sequence survives a round trip.
QString fromWindows1252(const QByteArray& bytes);

// A character the code page cannot hold becomes "?".
QByteArray toWindows1252(const QString& text);
