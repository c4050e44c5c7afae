/*
 * Gathers the creditor, the message version and the file paths into the facts and places that a
 * HistorySession is built from, and hands its ownership to the caller.
 */
#include "core/generate/RunHistory.h"

#include "core/document/CreditorValues.h"
#include "core/generate/GenerateCommand.h"
#include "core/sepa/MessageVersion.h"
#include "core/settings/AppSettings.h"

std::unique_ptr<HistorySession> openRunHistory(const GenerateContext& context, const QString& workbookPath,
    const QString& outputPath, QDate collectionDate, QDate today)
{
    // Decided before the settings are read; callers must be ready for the null pointer.
    if (context.historyFile.isEmpty())
        return nullptr;
    const CreditorValues creditor = creditorValues(context.settings);
    const HistoryRunFacts facts { creditor.creditorIdentifier, creditor.creditorName, collectionDate,
        messageVersionName(chosenMessageVersion(context.settings)), workbookPath };
    return std::make_unique<HistorySession>(
        HistoryPlace { context.historyFile, workbookPath, outputPath, context.settingsFile }, facts,
        outputPath.isEmpty() ? HistorySession::Purpose::Check : HistorySession::Purpose::Generate, today);
}
