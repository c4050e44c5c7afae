#include "BenchArguments.h"

#include "LargeXlsxWriter.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::optional<QString> takeOption(QStringList& arguments, const QString& name)
{
    const qsizetype at = arguments.indexOf(name);
    if (at < 0 || at + 1 >= arguments.size())
        return std::nullopt;
    const QString value = arguments[at + 1];
    arguments.remove(at, 2);
    return value;
}

BenchWorkbook benchWorkbook(const QString& argument, const QString& folder)
{
    if (!argument.isEmpty() && !QFileInfo(argument).suffix().isEmpty())
        return { QFileInfo(argument).absoluteFilePath(), QStringLiteral("given workbook"), 0 };
    const int rows = argument.isEmpty() ? 100'000 : argument.toInt();
    const QString path = QDir(folder).filePath(QStringLiteral("debiteuren.xlsx"));
    writeLargeXlsx(path, rows);
    return { QFileInfo(path).absoluteFilePath(), QStringLiteral("%1 debtors").arg(rows), rows };
}
