// libFuzzer target: the .xlsx reader (zip package, XML parts, styles, shared strings, sheets).
#include "FuzzInputFile.h"
#include "WorkbookExercise.h"
#include "ZipPartMutator.h"

#include "core/common/ZelvoraError.h"
#include "core/spreadsheet/xlsx/XlsxWorkbook.h"
#include "core/spreadsheet/zip/ZipPackage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzInputFile input;
    input.fill(data, size);
    try {
        exerciseWorkbook(openXlsxWorkbook(std::make_unique<ZipPackage>(WorkbookFile::open(input.path()))));
    } catch (const ZelvoraError&) {
    }
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    return mutateZipPart(data, size, maxSize, seed);
}
