// The desktop program against the command-line tool on the same list: the window from the click on
// "Genereer XML bestand" to the closing box, zelvora-cli as a whole process; then how long the grid takes
// to scroll from its first row to its last and back, and the same for a list as long whose every row is
// marked with a warning (the tint, the icon and the row's lines looked up for each row drawn).
//   bench_gui [ROWS | WORKBOOK] [--rounds N]
// Each figure is the median of the rounds (3 by default). The window runs on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise.

#include "BenchArguments.h"
#include "BenchSettings.h"
#include "ChildRun.h"
#include "core/common/Prompts.h"
#include "core/import/ImportedDebtors.h"
#include "core/settings/AppSettings.h"
#include "gui/FileChooser.h"
#include "gui/TfrmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

class FixedChooser : public FileChooser
{
public:
    QString workbook, output;
    QString chooseWorkbook(QWidget*, const QString&) override { return workbook; }
    QString chooseOutput(QWidget*, const QString&) override { return output; }
};

// Notes the moment the run ends: its closing box.
class TimedPrompts : public Prompts
{
public:
    QElapsedTimer clock;
    double cpuAtStart = 0, wall = -1, cpu = -1;
    bool failed = false;

    void errorBox(const QString& text) override
    {
        std::fprintf(stderr, "error: %s\n", qPrintable(text));
        failed = true;
        stop();
    }
    void informationBox(const QString&) override { stop(); }
    bool confirm(const QString&) override { return true; }

private:
    void stop()
    {
        wall = double(clock.nsecsElapsed()) / 1e9;
        cpu = cpuSeconds() - cpuAtStart;
    }
};

// From the first row to the last and back, each drawn.
double scrollTime(QTableView& grid)
{
    QElapsedTimer scrolling;
    scrolling.start();
    grid.scrollToBottom();
    grid.repaint();
    grid.scrollToTop();
    grid.repaint();
    return double(scrolling.nsecsElapsed()) / 1e9;
}

// A list of rows records, each with a customer number and a name.
DebtorList markedList(int rows)
{
    DebtorList list;
    for (int row = 0; row < rows; ++row) {
        list.append();
        list.assignAsciiText(Debtor::KlantID, QByteArray::number(row));
        list.assignAsciiText(Debtor::Naam, "Naam van de debiteur");
    }
    list.post();
    return list;
}

// A warning on each of rows rows from row 2 down.
QList<RowFinding> everyRowWarned(int rows)
{
    QList<RowFinding> findings;
    for (int row = 0; row < rows; ++row)
        findings.append({ row + 2, QStringLiteral("Lijn %1: Opgelet: een opmerking.").arg(row + 2), false });
    return findings;
}

// The child: one run in the window; prints "wall cpu scroll markedScroll" in seconds.
int windowOnce(int argc, char** argv, const QString& workbook, const QString& output, const QString& settings)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    TimedPrompts prompts;
    FixedChooser chooser;
    chooser.workbook = workbook;
    chooser.output = output;
    const SystemClock clock;
    TfrmMain window(prompts, chooser, clock);
    // The window read the settings of its place; this run's are elsewhere.
    AppSettings.SettingsFile = settings;
    ReadSettings(AppSettings, settings);
    window.show();
    window.findChild<QPushButton*>(QStringLiteral("btnSelectXLS"))->click();
    window.findChild<QPushButton*>(QStringLiteral("btnSelectXML"))->click();
    QCoreApplication::processEvents();

    prompts.clock.start();
    prompts.cpuAtStart = cpuSeconds();
    window.findChild<QPushButton*>(QStringLiteral("btnCreateXML"))->click();
    if (prompts.failed || prompts.wall < 0)
        return 1;

    auto* grid = window.findChild<QTableView*>(QStringLiteral("DBGrid1"));
    const double scroll = scrollTime(*grid);
    window.debtors.replaceList(
        markedList(window.debtors.rowCount()), 2, everyRowWarned(window.debtors.rowCount()));
    std::printf("%f %f %f %f\n", prompts.wall, prompts.cpu, scroll, scrollTime(*grid));
    return 0;
}

// Runs the window child and reads its line.
bool runWindow(const std::string& self, const QString& workbook, const QString& output,
    const QString& settings, double& wall, double& cpu, double& scroll, double& markedScroll)
{
    const std::string command = "'" + self + "' --window '" + workbook.toStdString() + "' '"
        + output.toStdString() + "' '" + settings.toStdString() + "'";
    std::FILE* child = popen(command.c_str(), "r");
    if (!child)
        return false;
    const int read = std::fscanf(child, "%lf %lf %lf %lf", &wall, &cpu, &scroll, &markedScroll);
    return pclose(child) == 0 && read == 4;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::string_view(argv[1]) == "--window")
        return windowOnce(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
            QString::fromLocal8Bit(argv[4]));

    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const int rounds = std::max(
        1, takeOption(arguments, QStringLiteral("--rounds")).value_or(QStringLiteral("3")).toInt());
    QTemporaryDir dir;
    const QString workbook = benchWorkbook(arguments.value(0), dir.path()).path;
    const QString settings = dir.filePath(QStringLiteral("Zelvora.ini"));
    writeBenchSettings(settings);
    const QString output = dir.filePath(QStringLiteral("incasso.xml"));

    std::vector<double> cliWall, cliCpu, windowWall, windowCpu, scrolls, markedScrolls;
    for (int round = 0; round < rounds; ++round) {
        QFile::remove(output);
        const ChildCost cli = runChild({ ZELVORA_CLI, "--workbook", workbook.toStdString(), "--output",
            output.toStdString(), "--settings", settings.toStdString(), "--overwrite" });
        if (cli.exitStatus != 0) {
            std::fprintf(stderr, "zelvora-cli failed (%d)\n", cli.exitStatus);
            return 1;
        }
        QFile::remove(output);
        double wall = 0, cpu = 0, scroll = 0, markedScroll = 0;
        if (!runWindow(QCoreApplication::applicationFilePath().toStdString(), workbook, output, settings,
                wall, cpu, scroll, markedScroll)) {
            std::fprintf(stderr, "the window's run failed\n");
            return 1;
        }
        cliWall.push_back(cli.wallSeconds);
        cliCpu.push_back(cli.cpuSeconds);
        windowWall.push_back(wall);
        windowCpu.push_back(cpu);
        scrolls.push_back(scroll);
        markedScrolls.push_back(markedScroll);
    }
    std::printf("%s, median of %d rounds\n", qPrintable(QFileInfo(workbook).fileName()), rounds);
    std::printf("               CPU s    wall s\n");
    std::printf("zelvora-cli %8.2f  %8.2f\n", median(cliCpu), median(cliWall));
    std::printf("window      %8.2f  %8.2f   (click to closing box)\n", median(windowCpu), median(windowWall));
    std::printf("ratio       %8.2f  %8.2f\n", median(windowCpu) / median(cliCpu),
        median(windowWall) / median(cliWall));
    std::printf("grid scrolled to its last row and back in %.3f s\n", median(scrolls));
    std::printf("as many rows, each marked with a warning: %.3f s\n", median(markedScrolls));
    return 0;
}
