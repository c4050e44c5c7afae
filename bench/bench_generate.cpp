// Times one whole generate run (import, checks, assembly, file) over a debtor list of 100,000 rows,
// written at run time into a temporary folder, and prints the peak resident memory.
//   bench_generate [rows]

#include "LargeXlsxWriter.h"
#include "PeakMemory.h"
#include "core/common/AnalysisLog.h"
#include "core/common/Clock.h"
#include "core/common/Prompts.h"
#include "core/generate/GenerateCommand.h"
#include "core/import/DebtorTable.h"
#include "core/import/WorkbookImport.h"
#include "core/settings/AppSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

class PrintedPrompts : public Prompts
{
public:
    void errorBox(const QString& text) override { std::printf("error: %s\n", qPrintable(text)); }
    void informationBox(const QString& text) override { std::printf("%s\n", qPrintable(text)); }
    bool confirm(const QString&) override { return true; }
};

class CountedLog : public AnalysisLog
{
public:
    void clear() override { lines = 0; }
    void append(const QString&) override { ++lines; }
    int lines = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100'000;
    QTemporaryDir dir;
    const QString workbook = dir.filePath(QStringLiteral("debiteuren.xlsx"));
    const QString output = dir.filePath(QStringLiteral("incasso.xml"));
    writeLargeXlsx(workbook, rows);
    const long peakBefore = peakResidentKiB();

    TAppSettings settings;
    ReadSettings(settings, dir.filePath(QStringLiteral("Zelvora.ini")));
    // The placeholders of a first start are no creditor a bank accepts.
    settings.CdtrAcct_Id_IBAN = QStringLiteral("BE68539007547034");
    settings.CdtrAgt_FinInstnId_BIC = QStringLiteral("GKCCBEBB");
    settings.CdtrSchmeId_Id_PrvtId_Othr_Id = QStringLiteral("BE68ZZZ0123456789");
    DebtorTable q;
    ImportCounts counts;
    QString mXML;
    CountedLog log;
    PrintedPrompts prompts;
    SystemClock clock;
    GenerateContext context { settings, dir.filePath(QStringLiteral("Zelvora.ini")), q, counts, mXML, log,
        prompts, clock };

    QElapsedTimer timer;
    timer.start();
    const bool written = GenerateXml(workbook, output, clock.now() + 7, context);
    std::printf("generate  %8lld ms  %d rows, %s, %lld bytes\n", timer.elapsed(), rows,
        written ? "written" : "NOT written", static_cast<long long>(QFileInfo(output).size()));
    std::printf("peak RSS  %8ld KiB (%ld KiB before the run)\n", peakResidentKiB(), peakBefore);
    return written ? 0 : 1;
}
