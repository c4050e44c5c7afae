#include "core/generate/GenerateCommand.h"

#include "core/common/AnalysisLog.h"
#include "core/common/Clock.h"
#include "core/common/DayNumber.h"
#include "core/common/Prompts.h"
#include "core/common/ZelvoraError.h"
#include "core/document/DocumentAssembly.h"
#include "core/document/DocumentOutput.h"
#include "core/generate/CollectionDate.h"
#include "core/generate/DocumentDigest.h"
#include "core/generate/RunChecks.h"
#include "core/generate/RunHistory.h"
#include "core/import/ImportedDebtors.h"
#include "core/import/WorkbookImport.h"
#include "core/platform/FileNames.h"
#include "core/platform/WholeFile.h"
#include "core/sepa/Amounts.h"
#include "core/settings/AppSettings.h"
#include "core/settings/RecentWorkbooks.h"
#include "core/settings/SettingsKeys.h"
#include "core/spreadsheet/WorkbookFormats.h"

#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// A control character has no place in a file name; a line break would end the line of the settings file
// that records it.
bool holdsControlCharacter(const QString& path)
{
    return std::any_of(path.begin(), path.end(), [](QChar c) { return c.unicode() < 0x20; });
}

// From the last "." to the end, when that "." follows every folder separator and is not the first character;
// only the letters A to Z lowered.
QString extensionOf(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot <= 0 || dot < lastSeparator(path))
        return {};
    QString extension = path.mid(dot);
    for (QChar& c : extension) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() - u'A' + u'a');
    }
    return extension;
}

// The summary of a run that writes its file, behind the warnings the user should read; it ends with what
// the file is for: the collection date, the creditor and the message version.
void writeSummary(AnalysisLog& log, const QString& workbook, const QStringList& warnings,
    const PaymentBlock& frst, const PaymentBlock& rcur, QDate collection, const QString& creditor,
    MessageVersion version)
{
    const QString count = QStringLiteral("     Aantal: ");
    const QString amount = QStringLiteral("     Bedrag: ");
    writeAnalysisHeader(log, workbook);
    for (const QString& warning : warnings)
        log.append(warning);
    log.append(QStringLiteral("FRST domicilieringen:"));
    log.append(count + QString::number(frst.count));
    log.append(amount + formatCents(frst.sumCents));
    log.append({});
    log.append(QStringLiteral("RCUR domicilieringen:"));
    log.append(count + QString::number(rcur.count));
    log.append(amount + formatCents(rcur.sumCents));
    log.append({});
    log.append(QStringLiteral("Totaal:"));
    log.append(count + QString::number(frst.count + rcur.count));
    log.append(amount + formatCents(groupSumCents(frst, rcur)));
    log.append({});
    log.append(QStringLiteral("Debiteerdatum: ") + QLocale().toString(collection, QLocale::ShortFormat));
    log.append(QStringLiteral("Schuldeiser: ") + creditor);
    log.append(QStringLiteral("XML-versie: ") + messageVersionName(version));
}

enum class SaveDecision { Refused, WriteNew, Replace };

// Replace only when the user agreed to replace the file found; WriteNew when none was found, so that nothing
// is replaced that nobody was asked about.
SaveDecision decideToSave(const QString& outputPath, Prompts& prompts)
{
    SaveDecision decision = SaveDecision::WriteNew;
    try {
        if (QFileInfo(outputPath).isFile()) {
            decision = SaveDecision::Refused; // and so it stays when the question fails
            if (prompts.confirm(QStringLiteral("Het bestand ") + outputPath
                    + QStringLiteral(" bestaat al. Overschrijven?")))
                decision = SaveDecision::Replace;
        }
    } catch (const ZelvoraError&) {
        prompts.informationBox(
            QStringLiteral("Bestandsnaam ") + outputPath + QStringLiteral(" is niet geldig."));
    }
    return decision;
}

// Whether a list the history finds collected already (line says so) is written again.
bool writeAgain(const QString& line, GenerateContext& context)
{
    switch (context.collectedAgain) {
    case CollectedAgain::Write:
        return true;
    case CollectedAgain::Ask:
        if (context.prompts.confirmDefaultNo(line + QStringLiteral("\n\nToch een nieuw XML bestand maken?")))
            return true;
        break;
    case CollectedAgain::Refuse:
        context.prompts.errorBox(line);
        break;
    }
    context.log.append(QStringLiteral("Er werd geen XML bestand gemaakt."));
    return false;
}

// The closing message's line on the first collections written, which the workbook must mark as recurring
// before the next collection.
QString firstCollectionsLine(qint32 count)
{
    return QStringLiteral("Zet vóór de volgende inning %1 van FRST op RCUR in de werkmap.")
        .arg(count == 1 ? QStringLiteral("1 lijn") : QStringLiteral("%1 lijnen").arg(count));
}

bool refuseToReplace(const QString& outputPath, GenerateContext& context)
{
    context.log.append(QStringLiteral("XML bestand bestaat reeds en werd NIET overschreven!"));
    context.prompts.errorBox(
        QStringLiteral("Bestand ") + outputPath + QStringLiteral(" bestaat al en werd NIET overschreven."));
    return false;
}
}

bool GenerateXml(
    const QString& eExcelFilename, const QString& eXMLFilename, double eDebitDate, GenerateContext& context)
{
    const auto refuse = [&context](const char16_t* message) {
        context.prompts.errorBox(QString::fromUtf16(message));
        return false;
    };
    // The previous run's log, ending in the file it made, would pass for this run's.
    context.log.clear();
    // A name given with bytes a text cannot hold would name another file.
    for (const QString* name : { &eExcelFilename, &eXMLFilename }) {
        if (!isFaithfulFileName(*name)) {
            context.prompts.errorBox(unfaithfulFileNameMessage(*name));
            return false;
        }
    }
    if (!hasDrive(eExcelFilename) || holdsControlCharacter(eExcelFilename))
        return refuse(u"Verkeerde naam voor het Excel bronbestand.");
    if (!readableExtensions().contains(extensionOf(eExcelFilename))) {
        context.prompts.errorBox(
            QStringLiteral("Excel bestandsnaam moet eindigen op %1.").arg(readableExtensionsInWords()));
        return false;
    }
    if (!hasDrive(eXMLFilename) || holdsControlCharacter(eXMLFilename))
        return refuse(u"Verkeerde naam voor de XML bestand.");
    if (extensionOf(eXMLFilename) != u".xml")
        return refuse(u"XML bestandsnaam moet eindigen op .xml.");
    // Writing the document over the list or the settings, or the settings into the document, loses one of
    // them.
    if (nameTheSameFile(eXMLFilename, eExcelFilename) || nameTheSameFile(eXMLFilename, context.settingsFile))
        return refuse(u"Het XML bestand mag niet hetzelfde bestand zijn als het Excel bestand of het "
                      u"instellingenbestand.");
    // Told now, not after the document has been written.
    if (!settingsFilePasses(context.settingsFile, context.prompts))
        return false;
    const QDate today = splitDayNumber(context.clock.now()).date;
    if (const std::optional<QString> fault = collectionDateFault(eDebitDate, today)) {
        context.prompts.errorBox(*fault);
        return false;
    }
    const QDate collection = splitDayNumber(eDebitDate).date;
    if (!parametersPass(context.settings, context.prompts))
        return false;

    const MessageVersion version = chosenMessageVersion(context.settings);

    // Opened before the import, which reads the list's mandates in it and keeps them as the rows come.
    const std::unique_ptr<HistorySession> history
        = openRunHistory(context, eExcelFilename, eXMLFilename, collection, today);

    if (!read_excelfile(eExcelFilename, context.settings, context.debtors, context.imported, context.log,
            context.prompts, context.clock, context.progress, collection, history.get()))
        return false;
    if (!holdsDebtors(context.imported, context.prompts))
        return false;
    if (context.imported.collectedBefore && !writeAgain(*context.imported.collectedBefore, context))
        return false;

    // Later than every stamp the history holds, so that no two files share a MsgId.
    const RunStamp stamp = history ? history->takeStamp(context.settings, context.clock)
                                   : TakeRunStamp(context.settings, context.clock);

    const QString& outputPath = eXMLFilename;
    // The document goes straight into a temporary file beside the output, which the decision below publishes
    // or drops; a failure to write it is told where the file would be published.
    WholeFileWriter file(outputPath);
    std::optional<DocumentDigest> digest;
    if (history)
        digest.emplace();
    const DebtorList& debtors = context.debtors.list();
    PaymentBlock frst, rcur;
    if (context.imported.FrstCount >= 1)
        frst = blockTotals(QStringLiteral("FRST"), debtors);
    if (context.imported.RcurCount >= 1)
        rcur = blockTotals(QStringLiteral("RCUR"), debtors);
    std::string copy;
    DocumentOutput output([&](std::string_view bytes) {
        file.write(bytes);
        if (digest)
            digest->add(bytes);
        if (context.mXML)
            copy += bytes;
    });
    writeDocument(
        output, stamp, eDebitDate, debtors, frst, rcur, context.settings, version, context.progress);
    if (context.mXML)
        *context.mXML = QString::fromUtf8(copy.data(), qsizetype(copy.size()));

    const QStringList warnings = context.imported.warnings + collectionDateWarnings(collection, today);
    writeSummary(
        context.log, eExcelFilename, warnings, frst, rcur, collection, context.settings.InitgPty_Nm, version);

    const SaveDecision decision = decideToSave(outputPath, context.prompts);
    if (decision == SaveDecision::Refused)
        return refuseToReplace(outputPath, context);
    if (decision == SaveDecision::Replace)
        file.publishReplacing();
    else if (!file.publishNew())
        return refuseToReplace(outputPath, context); // it appeared after the question
    // Recorded at once: what could keep it from the history leaves the file as it is, and is told.
    std::optional<QString> notRecorded;
    if (history) {
        const std::optional<QByteArray> sha256 = digest->finish();
        notRecorded = sha256 ? history->record({ outputPath, digest->size(), *sha256, frst, rcur })
                             : QStringLiteral("de SHA-256 van het bestand kon niet berekend worden");
    }
    if (notRecorded)
        context.log.append(
            QStringLiteral("Opgelet: het bestand staat niet in de historiek: %1.").arg(*notRecorded));
    // The record names the files of the last document written, and no other; the workbook heads the recent
    // ones.
    context.settings.Excelfilename = eExcelFilename;
    context.settings.XMLOutputFilename = outputPath;
    rememberRecentWorkbook(context.settings, eExcelFilename);
    writeSettings(
        context.settings, context.settingsFile, { SettingsGroup::FileNames, SettingsGroup::RecentWorkbooks });

    context.log.append(QStringLiteral("Geproduceerd XML bestand: ") + outputPath);
    QString closing = QStringLiteral("Bestand ") + outputPath + QStringLiteral(" aangemaakt.");
    if (frst.count > 0)
        closing += u'\n' + firstCollectionsLine(frst.count);
    if (notRecorded)
        closing += QStringLiteral("\nHet bestand staat niet in de historiek: %1.").arg(*notRecorded);
    if (!warnings.isEmpty())
        closing += QStringLiteral("\nLees de opmerkingen in het analyseverslag.");
    context.prompts.fileWrittenBox(closing, outputPath);
    return true;
}
