#include "import/XlsWorkbook.h"

#include "common/ZelvoraError.h"

std::unique_ptr<Workbook> openXlsWorkbook(const QString& path)
{
    throw ZelvoraError(QStringLiteral("%1: .xls workbooks cannot be read yet").arg(path));
}
