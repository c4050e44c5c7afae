#include "cli/CliConsole.h"
#include "cli/CliOptions.h"
#include "cli/CliRun.h"
#include "core/common/QtTranslation.h"
#include "core/platform/Console.h"
#include "core/platform/SystemCodePage.h"
#include "core/platform/WholeFile.h"

#include <QCoreApplication>
#include <QLocale>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    installTemporaryFileCleanup();
    useSystemAnsiCodePage();
    // Dutch whatever the system's language, as the program's own messages are.
    installQtTranslation(QLocale(QLocale::Dutch, QLocale::Belgium));
    try {
        const CliOptions options = parseCliOptions(app.arguments().mid(1));
        if (options.help) {
            writeText(stdout, cliHelp);
            return 0;
        }
        if (options.version) {
            printLine(stdout, QStringLiteral("zelvora-cli " ZELVORA_VERSION));
            return 0;
        }
        return runCli(options);
    } catch (const CliUsageError& error) {
        printLine(stderr, QStringLiteral("zelvora-cli: ") + error.reason);
        writeText(stderr, cliUsage);
        printLine(stderr, QStringLiteral("Meer uitleg: zelvora-cli --help"));
        return 2;
    }
}
