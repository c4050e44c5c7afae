#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The middle of a benchmark's rounds.
double median(std::vector<double> values);

// The value after option name (as in "--rounds 5"), taken out of arguments with the option; nothing when the
// option is not there.
std::optional<QString> takeOption(QStringList& arguments, const QString& name);

// The workbook a benchmark runs on: the file given, or, given a number of rows or nothing (100,000), a list
// written into folder.
struct BenchWorkbook
{
    QString path; // absolute
    QString description; // "100000 debtors" or "given workbook"
    int rows; // of a list written; 0 for a workbook given
};
BenchWorkbook benchWorkbook(const QString& argument, const QString& folder);
