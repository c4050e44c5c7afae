#include "core/generate/CheckCommand.h"

#include "core/common/AnalysisLog.h"
#include "core/common/Clock.h"
#include "core/common/DayNumber.h"
#include "core/document/DocumentAssembly.h"
#include "core/generate/GenerateCommand.h"
#include "core/generate/RunChecks.h"
#include "core/generate/RunHistory.h"
#include "core/import/ImportedDebtors.h"
#include "core/import/WorkbookImport.h"
#include "core/sepa/Amounts.h"

bool checkList(const QString& eExcelFilename, QDate collectionDate, GenerateContext& context)
{
    if (!settingsFilePasses(context.settingsFile, context.prompts)
        || !parametersPass(context.settings, context.prompts))
        return false;
    const std::unique_ptr<HistorySession> history = openRunHistory(
        context, eExcelFilename, {}, collectionDate, splitDayNumber(context.clock.now()).date);
    if (!read_excelfile(eExcelFilename, context.settings, context.debtors, context.imported, context.log,
            context.prompts, context.clock, context.progress, collectionDate, history.get())
        || !holdsDebtors(context.imported, context.prompts))
        return false;
    const DebtorList& debtors = context.debtors.list();
    const PaymentBlock frst = blockTotals(QStringLiteral("FRST"), debtors);
    const PaymentBlock rcur = blockTotals(QStringLiteral("RCUR"), debtors);
    context.log.append(QStringLiteral("Geen fouten: %1 domicilieringen (FRST %2, RCUR %3), totaal %4.")
                           .arg(frst.count + rcur.count)
                           .arg(frst.count)
                           .arg(rcur.count)
                           .arg(formatCents(groupSumCents(frst, rcur))));
    return true;
}
