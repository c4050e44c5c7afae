#include "WorkbookExercise.h"

#include "core/common/ZelvoraError.h"
#include "core/import/CellConversion.h"
#include "core/import/Workbook.h"

void exerciseWorkbook(const std::unique_ptr<Workbook>& workbook)
{
    for (qint32 position = 1; position <= 3; ++position) {
        std::unique_ptr<Worksheet> sheet;
        try {
            sheet = workbook->sheet(position);
        } catch (const ZelvoraError&) {
            continue;
        }
        for (qint32 row = 1; row <= 40; ++row) {
            for (qint32 column = 1; column <= 12; ++column) {
                const CellValue value = sheet->cell(row, column);
                try {
                    CellToText(value);
                    CellToReal(value);
                } catch (const ZelvoraError&) {
                }
            }
        }
    }
}
