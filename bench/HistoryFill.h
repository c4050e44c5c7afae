#pragma once

#include <QDate>
#include <QString>

struct TAppSettings;

// Fills the collection history at path with the files of runs earlier monthly collections of the settings'
// creditor, each of rows debtors, the last a month before collectionDate: the debtors of the generated lists
// (LargeXlsxWriter.h) but every third, whose place a member who left takes, so that the list's first
// collections are new and its recurring ones were collected before, with other payment references.
void fillHistory(const QString& path, const TAppSettings& settings, int rows, int runs, QDate collectionDate);
