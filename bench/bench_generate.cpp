// The cost of one whole generate run (import, checks, assembly, file) against the floor of reading the same
// workbook (bench_floor), each in a process of its own, measured side by side.
//   bench_generate [ROWS | WORKBOOK] [--rounds N] [--xml-versie VERSION] [--keep FOLDER] [--history RUNS]
// Without a workbook, a list of ROWS debtors (100,000 by default) is written to a temporary folder first
// (to FOLDER with --keep, together with the settings file and the output, for a profiler's later runs:
//   bench_generate --generate WORKBOOK OUTPUT SETTINGS [HISTORY] is the generate run alone).
// With --history, each generate run checks the list against a collection history and records its file in it:
// a copy, made before each run, of one filled once with RUNS earlier monthly files of ROWS debtors
// (HistoryFill.h); without it, the run has no history.
// Prints the CPU and wall time of both and the peak memory, each the median of the rounds (3 by default), and
// the median of the rounds' own ratios, with their spread. The CPU times of a round are taken with both runs
// held to one processor, the wall times with both free.

#include "BenchArguments.h"
#include "BenchSettings.h"
#include "ChildRun.h"
#include "HistoryFill.h"
#include "core/common/AnalysisLog.h"
#include "core/common/Clock.h"
#include "core/common/Prompts.h"
#include "core/common/ZelvoraError.h"
#include "core/generate/GenerateCommand.h"
#include "core/import/ImportedDebtors.h"
#include "core/import/WorkbookImport.h"
#include "core/settings/AppSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

class SilentPrompts : public Prompts
{
public:
    void errorBox(const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
    void informationBox(const QString&) override { }
    bool confirm(const QString&) override { return true; }
};

class DroppedLog : public AnalysisLog
{
public:
    void clear() override { }
    void append(const QString&) override { }
};

// The child: one generate run, the amounts typed as text read with "." as in the generated list.
int generateOnce(
    const QString& workbook, const QString& output, const QString& settingsFile, const QString& historyFile)
{
    QLocale::setDefault(QLocale::c());
    TAppSettings settings;
    ReadSettings(settings, settingsFile);
    ImportedDebtors debtors;
    ImportResult counts;
    DroppedLog log;
    SilentPrompts prompts;
    SystemClock clock;
    GenerateContext context { settings, settingsFile, debtors, counts, nullptr, log, prompts, clock, nullptr,
        historyFile };
    try {
        return GenerateXml(workbook, output, clock.now() + 7, context) ? 0 : 1;
    } catch (const ZelvoraError& error) {
        std::fprintf(stderr, "error: %s\n", qPrintable(error.message()));
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    if ((arguments.size() == 4 || arguments.size() == 5) && arguments[0] == u"--generate")
        return generateOnce(arguments[1], arguments[2], arguments[3], arguments.value(4));

    const int rounds = std::max(
        1, takeOption(arguments, QStringLiteral("--rounds")).value_or(QStringLiteral("3")).toInt());
    const QString version
        = takeOption(arguments, QStringLiteral("--xml-versie")).value_or(QStringLiteral("pain.008.001.02"));
    QTemporaryDir temporary;
    QDir dir(temporary.path());
    if (const auto keep = takeOption(arguments, QStringLiteral("--keep"))) {
        dir.setPath(*keep);
        dir.mkpath(QStringLiteral("."));
    }
    const std::optional<QString> historyRuns = takeOption(arguments, QStringLiteral("--history"));
    const BenchWorkbook bench = benchWorkbook(arguments.value(0), dir.path());
    const QString& workbook = bench.path;
    const QString& rowsText = bench.description;
    const QString settingsFile = dir.filePath(QStringLiteral("Zelvora.ini"));
    writeBenchSettings(settingsFile, version);
    const QString output = dir.filePath(QStringLiteral("incasso.xml"));
    const QString filledHistory = dir.filePath(QStringLiteral("historiek-gevuld.sqlite"));
    const QString history = historyRuns ? dir.filePath(QStringLiteral("historiek.sqlite")) : QString();
    if (historyRuns) {
        TAppSettings settings;
        ReadSettings(settings, settingsFile);
        QFile::remove(filledHistory);
        fillHistory(
            filledHistory, settings, bench.rows, historyRuns->toInt(), QDate::currentDate().addDays(7));
    }

    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    const std::string floor
        = (QCoreApplication::applicationDirPath() + QStringLiteral("/bench_floor")).toStdString();
    std::vector<double> generateCpu, generateWall, generatePeak, floorCpu, floorWall, floorPeak, cpuRatio,
        wallRatio;
    const std::vector<int> processors = allowedProcessors();
    const auto runGenerate = [&](std::optional<int> processor) {
        QFile::remove(output);
        std::vector<std::string> command { self, "--generate", workbook.toStdString(), output.toStdString(),
            settingsFile.toStdString() };
        if (historyRuns) {
            // Each run finds the history as the last left it: filled, without the file of the run before.
            QFile::remove(history);
            QFile::copy(filledHistory, history);
            command.push_back(history.toStdString());
        }
        return runChild(command, processor);
    };
    const auto runFloor = [&](std::optional<int> processor) {
        return runChild({ floor, workbook.toStdString() }, processor);
    };
    // Both in turn, in the order of the round: the machine's speed drifts less within a round than across
    // them.
    const auto runPair = [&](int round, std::optional<int> processor) {
        std::pair<ChildCost, ChildCost> pair;
        if (round % 2 == 0) {
            pair.first = runGenerate(processor);
            pair.second = runFloor(processor);
        } else {
            pair.second = runFloor(processor);
            pair.first = runGenerate(processor);
        }
        return pair;
    };
    for (int round = 0; round < rounds; ++round) {
        // The CPU times are taken with both runs held to one processor, the processors taking turns round by
        // round: processors may differ in speed (those of a virtual machine by half), and the floor, on one
        // thread, would otherwise run on either while the generate run spreads over both. The wall times are
        // taken with the runs free, as a user runs them.
        const auto [generateHeld, floorHeld] = runPair(round, processors[size_t(round) % processors.size()]);
        const auto [generate, bare] = runPair(round, std::nullopt);
        for (const ChildCost* run : { &generateHeld, &floorHeld, &generate, &bare })
            if (run->exitStatus != 0) {
                std::fprintf(stderr, "a run failed (exit status %d)\n", run->exitStatus);
                return 1;
            }
        generateCpu.push_back(generateHeld.cpuSeconds);
        floorCpu.push_back(floorHeld.cpuSeconds);
        cpuRatio.push_back(generateHeld.cpuSeconds / floorHeld.cpuSeconds);
        generateWall.push_back(generate.wallSeconds);
        generatePeak.push_back(generate.peakMiB);
        floorWall.push_back(bare.wallSeconds);
        floorPeak.push_back(bare.peakMiB);
        wallRatio.push_back(generate.wallSeconds / bare.wallSeconds);
    }

    std::printf("%s, %s, %s, %lld bytes written, median of %d rounds\n", qPrintable(rowsText),
        qPrintable(QFileInfo(workbook).fileName()), qPrintable(version),
        static_cast<long long>(QFileInfo(output).size()), rounds);
    if (historyRuns)
        std::printf("with a history of %s files of %d debtors\n", qPrintable(*historyRuns), bench.rows);
    std::printf("          CPU s (on one processor)   wall s   peak MiB\n");
    std::printf(
        "generate  %8.2f  %22.2f  %9.1f\n", median(generateCpu), median(generateWall), median(generatePeak));
    std::printf("floor     %8.2f  %22.2f  %9.1f\n", median(floorCpu), median(floorWall), median(floorPeak));
    std::printf("ratio     %8.2f  %22.2f   (of each round: CPU from %.2f to %.2f, wall from %.2f to %.2f)\n",
        median(cpuRatio), median(wallRatio), *std::min_element(cpuRatio.begin(), cpuRatio.end()),
        *std::max_element(cpuRatio.begin(), cpuRatio.end()),
        *std::min_element(wallRatio.begin(), wallRatio.end()),
        *std::max_element(wallRatio.begin(), wallRatio.end()));
    return 0;
}
