// Fills a collection history for bench_generate, as a year of monthly collections leaves one.
//   bench_fill_history SETTINGS HISTORY [ROWS] [RUNS]
// RUNS files (10 by default) of ROWS debtors (100,000 by default) of the settings' creditor, the last a month
// before the collection a week from today; see HistoryFill.h.

#include "HistoryFill.h"
#include "core/settings/AppSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() < 2) {
        std::fputs("usage: bench_fill_history SETTINGS HISTORY [ROWS] [RUNS]\n", stderr);
        return 2;
    }
    const int rows = arguments.value(2, QStringLiteral("100000")).toInt();
    const int runs = arguments.value(3, QStringLiteral("10")).toInt();
    TAppSettings settings;
    QElapsedTimer timer;
    timer.start();
    try {
        ReadSettings(settings, arguments[0]);
        fillHistory(arguments[1], settings, rows, runs, QDate::currentDate().addDays(7));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::printf("%d files of %d debtors in %.1f s\n", runs, rows, double(timer.elapsed()) / 1000);
    return 0;
}
