// libFuzzer target: the settings file reader, and the update of the two file names that a generate run
// writes back. Reading leaves the bytes as they are; the update must leave the file as two single writes
// would, and read back as written. Anything else aborts.
#include "FuzzInputFile.h"

#include "core/settings/AppSettings.h"
#include "core/settings/IniDocument.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzInputFile input;
    input.fill(data, size);
    TAppSettings settings;
    ReadSettings(settings, input.path());

    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString section = QStringLiteral("Settings");
    const QString workbookKey = QStringLiteral("Excelfilename");
    const QString outputKey = QStringLiteral("XMLOutputFilename");
    const QString workbook = QStringLiteral("/home/Zoë/lijst 2027.xlsx");
    const QString output = QStringLiteral("/home/Zoë/incasso €.xml");

    IniDocument atOnce(bytes);
    if (atOnce.toBytes() != bytes)
        std::abort();
    atOnce.setValues(section, { { workbookKey, workbook }, { outputKey, output } });
    IniDocument oneByOne(bytes);
    oneByOne.setValue(section, workbookKey, workbook);
    oneByOne.setValue(section, outputKey, output);
    if (atOnce.toBytes() != oneByOne.toBytes())
        std::abort();

    const IniDocument written(atOnce.toBytes());
    const auto values = written.rawValues(section, { workbookKey, outputKey });
    if (values[0] != workbook || values[1] != output)
        std::abort();
    return 0;
}
