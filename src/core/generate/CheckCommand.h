#pragma once

#include <QDate>
#include <QString>

struct GenerateContext;

// A check of a list alone, which writes nothing: the settings file and the creditor's parameters as a
// generate run checks them, then the import, whose mandates are judged against collectionDate and the
// collection history, which records nothing. A list without faults ends the log with "Geen fouten: N
// domicilieringen (FRST a, RCUR b), totaal X.". True when nothing is faulty. Errors it does not handle itself
// leave it as ZelvoraError.
bool checkList(const QString& eExcelFilename, QDate collectionDate, GenerateContext& context);
