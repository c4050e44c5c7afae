#include "cli/CliRun.h"

#include "cli/CliConsole.h"
#include "cli/CliHistory.h"
#include "cli/CliOptions.h"
#include "cli/TerminalProgress.h"
#include "core/common/Clock.h"
#include "core/common/DayNumber.h"
#include "core/common/GeneralErrorReport.h"
#include "core/generate/CheckCommand.h"
#include "core/generate/CollectionDate.h"
#include "core/generate/GenerateCommand.h"
#include "core/import/ImportedDebtors.h"
#include "core/import/WorkbookImport.h"
#include "core/platform/FileNames.h"
#include "core/platform/UpdateLock.h"
#include "core/settings/AppSettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <optional>

namespace {
// The checks of the generate command want full paths; on the command line a path is taken from the
// working folder.
QString absolute(const QString& path) { return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath(); }

bool run(const CliOptions& options, const QString& settingsFile, CliLog& log)
{
    ImportedDebtors debtors;
    ImportResult imported;
    TerminalProgress progress;
    CliPrompts prompts(options.overwrite, progress);
    const SystemClock clock;
    const QDate date = options.date.isNull() ? proposedCollectionDate(QDate::currentDate()) : options.date;
    GenerateContext context { AppSettings, settingsFile, debtors, imported, nullptr, log, prompts, clock,
        &progress, historyFilePath(settingsFile, userFolders()),
        options.again ? CollectedAgain::Write : CollectedAgain::Refuse };
    // A check judges the mandates against the date a run would collect on.
    if (options.check)
        return checkList(absolute(options.workbook), date, context);
    return GenerateXml(absolute(options.workbook), absolute(options.output), toDayNumber(date), context);
}
}

int runCli(const CliOptions& options)
{
    if (options.settings.isEmpty())
        locateSettings(AppSettings, QCoreApplication::applicationFilePath(), userFolders());
    else
        AppSettings.SettingsFile = absolute(options.settings);
    const QString& settingsFile = AppSettings.SettingsFile;

    // A name given with bytes a text cannot hold would name another file (the generate command checks its
    // own).
    for (const QString& name : { settingsFile, options.check ? options.workbook : QString() }) {
        if (!isFaithfulFileName(name)) {
            printLine(stderr, unfaithfulFileNameMessage(name));
            return 1;
        }
    }
    // Looked at and read while no other run replaces it: on Windows a file being replaced has no name for a
    // moment.
    std::optional<UpdateLock> turn(std::in_place, settingsFile);
    // Named on purpose, a missing file is a mistake, not a first start on the built-in defaults.
    if (!options.settings.isEmpty() && !QFileInfo::exists(settingsFile)) {
        printLine(stderr, QStringLiteral("Instellingenbestand %1 bestaat niet.").arg(settingsFile));
        return 1;
    }
    if (options.history || !options.historyRemove.isEmpty()) {
        turn.reset();
        return runHistoryCommand(options, historyFilePath(settingsFile, userFolders()));
    }
    CliLog log;
    bool done = false;
    try {
        ReadSettings(AppSettings, settingsFile);
        // The run takes the lock itself to stamp its document and to write the file names back.
        turn.reset();
        // For this run only: the generate command writes back the two file names alone.
        if (!options.xmlVersie.isEmpty())
            AppSettings.XMLVersie = options.xmlVersie;
        done = run(options, settingsFile, log);
    } catch (const std::exception& error) {
        printLine(stderr, generalErrorReportText(errorMessage(error)));
    }
    log.print();
    return done ? 0 : 1;
}
