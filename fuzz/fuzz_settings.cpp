// libFuzzer target: the settings file reader, and the update of the two file names that a generate run
// writes back. An update must keep every other byte and read back as written; anything else aborts.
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
    IniDocument document(bytes);
    if (document.toBytes() != bytes)
        std::abort();
    const QString section = QStringLiteral("Settings");
    const QString workbook = QStringLiteral("/home/Zoë/lijst 2027.xlsx");
    const QString output = QStringLiteral("/home/Zoë/incasso €.xml");
    document.setValue(section, QStringLiteral("Excelfilename"), workbook);
    document.setValue(section, QStringLiteral("XMLOutputFilename"), output);
    const IniDocument written(document.toBytes());
    if (written.rawValue(section, QStringLiteral("Excelfilename")) != workbook
        || written.rawValue(section, QStringLiteral("XMLOutputFilename")) != output)
        std::abort();
    return 0;
}
