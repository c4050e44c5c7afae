#pragma once

#include "core/common/ZelvoraError.h"
#include "core/spreadsheet/SpreadsheetLimits.h"

// The messages of the workbook readers, each naming the file and the reason.

// A name or value taken from the file for a message: its beginning only when it is long, so that a damaged
// file cannot fill the error box.
QString excerpt(const QString& text);

// A cell's name in a message, such as "B7".
QString cellName(qint32 row, qint32 column);

ZelvoraError workbookCannotBeOpened(const QString& path, const QString& reason);
ZelvoraError notAWorkbook(const QString& path);
ZelvoraError damagedWorkbook(const QString& path, const QString& reason);
// The damage found in one part of a zip package, such as "xl/styles.xml" or "content.xml".
ZelvoraError damagedPart(const QString& path, const QString& part, const QString& reason);
// A part whose lists of names and references hold more than maxListedLength.
ZelvoraError tooManyListedNames(const QString& path, const QString& part);
ZelvoraError encryptedWorkbook(const QString& path);
// Excel 95 and older.
ZelvoraError workbookFormatTooOld(const QString& path);
// An Excel binary workbook (.xlsb), whose package holds its parts in a binary form.
ZelvoraError binaryWorkbook(const QString& path);
ZelvoraError noSuchSheet(const QString& path, qint32 position, qsizetype sheetCount);
// kind: what the sheet is instead, such as "een grafiekblad".
ZelvoraError notAWorksheet(
    const QString& path, qint32 position, const QString& sheetName, const QString& kind);

// The workbook holds more than the reader keeps in memory (maxKeptBytes).
ZelvoraError workbookTooLarge(const QString& path);

// The error of a position outside them: the row's when it is outside, else the column's.
[[noreturn]] void throwCellPositionOutside(const QString& path, qint32 row, qint32 column);
// Throws when a cell position lies outside rows 1..1048576 or columns 1..16384. Inline, with the message
// built out of line: every cell read passes here.
inline void checkCellPosition(const QString& path, qint32 row, qint32 column)
{
    if (row < 1 || row > maxRows || column < 1 || column > maxColumns) [[unlikely]]
        throwCellPositionOutside(path, row, column);
}
