#pragma once

#include <memory>

class Workbook;

// Takes the first sheets of an opened workbook and converts the cells of a debtor list's first rows and
// columns, as an import would; the readers' refusals (ZelvoraError) are expected and let go.
void exerciseWorkbook(const std::unique_ptr<Workbook>& workbook);
