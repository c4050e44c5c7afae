#include "core/import/WorkbookImport.h"

#include "core/common/AnalysisLog.h"
#include "core/common/Progress.h"
#include "core/common/Prompts.h"
#include "core/common/ZelvoraError.h"
#include "core/document/Formatters.h"
#include "core/document/MessageVersion.h"
#include "core/import/BankRowChecks.h"
#include "core/import/CellConversion.h"
#include "core/import/DebtorTable.h"
#include "core/import/SpreadsheetLimits.h"
#include "core/import/Workbook.h"
#include "core/settings/AppSettings.h"

namespace {

constexpr qint32 errorLimit = 10;
const QString errorsInWorkbook = QStringLiteral(
    "Er zijn fouten in het Excel bestand. Gelieve deze eerst te corrigeren en opnieuw te proberen.");
const QString limitRule = QString(52, u'*');

// Every character up to U+0020 off both ends, the letters a to z in capitals; nothing else changes.
QString sequenceType(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    QString type = text.mid(begin, end - begin);
    for (QChar& c : type) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return type;
}

// What removing every blank and then every hyphen-minus gives, in one pass.
QString withoutBlanksAndHyphens(QString text)
{
    text.removeIf([](QChar c) { return c == u' ' || c == u'-'; });
    return text;
}

// One import: the sheet, the layout and what the rows add to the table, the counts and the log.
class RowReader
{
public:
    RowReader(const Worksheet& sheet, const TAppSettings& settings, DebtorTable& q, ImportCounts& counts,
        AnalysisLog& log, const Clock& clock, MessageVersion version)
        : m_sheet(sheet)
        , m_settings(settings)
        , m_q(q)
        , m_counts(counts)
        , m_log(log)
        , m_bankChecks(clock, version)
    {
    }

    QString customerNumber(qint32 row) { return text(row, m_settings.ExcelColumnKlantID); }

    void readRow(qint32 row, const QString& klantID)
    {
        try {
            m_q.Append();
            m_q.AssignText(DebtorTable::KlantID, klantID);
            m_q.AssignText(DebtorTable::Naam, text(row, m_settings.ExcelColumnNaam));
            m_q.AssignText(DebtorTable::Adres1, text(row, m_settings.ExcelColumnAdres1));
            m_q.AssignText(DebtorTable::Adres2, text(row, m_settings.ExcelColumnAdres2));
            m_q.AssignText(DebtorTable::Country, text(row, m_settings.ExcelColumnLand));
            m_q.AssignText(
                DebtorTable::DOM80, withoutBlanksAndHyphens(text(row, m_settings.ExcelColumnDOM80)));
            m_q.AssignText(DebtorTable::IBAN, withoutBlanksAndHyphens(text(row, m_settings.ExcelColumnIBAN)));
            m_q.AssignText(DebtorTable::BIC, text(row, m_settings.ExcelColumnBIC));
            readAmount(row);
            readType(row);
            m_q.AssignText(DebtorTable::BetaalRef, text(row, m_settings.ExcelColumnBetaalRef));
            const bool signatureCellEmpty = readSignature(row);
            for (const QString& fault : m_bankChecks.faultsOf(m_q, row, signatureCellEmpty))
                rowError(row, fault);
            m_q.Post();
        } catch (const ZelvoraError&) {
            rowError(row, QStringLiteral(": De lijn kan niet verwerkt worden! Verifieer de gegevens."));
        }
    }

    qint32 errorCount() const { return m_errorCount; }

private:
    const CellValue& cell(qint32 row, qint32 column)
    {
        m_sheet.readCell(row, column, m_cell);
        return m_cell;
    }

    QString text(qint32 row, qint32 column) { return CellToText(cell(row, column)); }

    void rowError(qint32 row, const QString& message)
    {
        m_log.append(QStringLiteral("Lijn ") + QString::number(row) + message);
        ++m_errorCount;
    }

    // An amount must come to at least one cent: a collection of 0.00 is refused by the bank.
    void readAmount(qint32 row)
    {
        qint64 cents = 0;
        try {
            const double amount = CellToReal(cell(row, m_settings.ExcelColumnBedrag));
            cents = AmountToCents(amount);
            m_q.AssignReal(DebtorTable::Bedrag, amount);
        } catch (const ZelvoraError&) {
            rowError(row, QStringLiteral(": Foutief bedrag."));
            return;
        }
        if (cents <= 0)
            rowError(row, QStringLiteral(": Bedrag moet > 0 zijn."));
    }

    void readType(qint32 row)
    {
        m_q.AssignText(DebtorTable::Type, sequenceType(text(row, m_settings.ExcelColumnType)));
        const QString stored = m_q.text(DebtorTable::Type);
        if (stored == u"FRST")
            ++m_counts.FrstCount;
        else if (stored == u"RCUR")
            ++m_counts.RcurCount;
        else
            rowError(row, QStringLiteral(": Type lijn moet 'FRST' or 'RCUR' bevatten en niets anders."));
    }

    // True when the signature cell is empty.
    bool readSignature(qint32 row)
    {
        try {
            const CellValue& signature = cell(row, m_settings.ExcelColumnDatumHandtekening);
            m_q.AssignDateTime(DebtorTable::Handtekening, CellToReal(signature));
            return signature.kind == CellValue::Kind::Empty;
        } catch (const ZelvoraError&) {
            rowError(row, QStringLiteral(": Corrigeer de datum van de handtekening."));
            return false;
        }
    }

    const Worksheet& m_sheet;
    const TAppSettings& m_settings;
    DebtorTable& m_q;
    ImportCounts& m_counts;
    AnalysisLog& m_log;
    BankRowChecks m_bankChecks;
    CellValue m_cell; // the cell last read, its text's memory used again for the next
    qint32 m_errorCount = 0;
};

}

bool read_excelfile(const QString& eExcelFilename, TAppSettings& settings, DebtorTable& q,
    ImportCounts& counts, AnalysisLog& log, Prompts& prompts, const Clock& clock, Progress* progress)
{
    const MessageVersion version = chosenMessageVersion(settings);
    counts = {};
    settings.Excelfilename = eExcelFilename;
    std::unique_ptr<Workbook> workbook = Workbook::open(settings.Excelfilename, progress);
    std::unique_ptr<Worksheet> sheet = workbook->sheet(settings.ExcelTabSheet);
    // Closed before the message box, as it is closed when an error leaves the import.
    const auto close = [&] {
        sheet.reset();
        workbook.reset();
    };

    q.Reset();
    RowReader reader(*sheet, settings, q, counts, log, clock, version);
    qint32 row = settings.ExcelFirstRow;
    QString klantID = reader.customerNumber(row);

    log.clear();
    log.append(QStringLiteral("Analyse van Excel bestand:"));
    log.append(settings.Excelfilename);
    log.append(QString(20, u'*'));

    bool limitPassed = false;
    {
        // The grid learns of the rows as progress is shown and when the list has been read.
        const DebtorTable::Batch batch(q);
        while (!klantID.isEmpty()) {
            reader.readRow(row, klantID);
            ++row;
            if (progress)
                progress->report(Progress::Stage::RowsRead, row - settings.ExcelFirstRow);
            // Below the sheet's last row there is none: a list that fills the sheet ends with it.
            klantID = row > maxRows ? QString() : reader.customerNumber(row);
            if (reader.errorCount() > errorLimit) {
                limitPassed = true;
                break;
            }
        }
    }
    if (limitPassed) {
        log.append(limitRule);
        log.append(QStringLiteral("Meer dan 10 fouten gedetecteerd. Process afgebroken."));
        log.append(limitRule);
        close();
        prompts.errorBox(errorsInWorkbook);
        return false;
    }
    close();
    if (reader.errorCount() > 0) {
        prompts.errorBox(errorsInWorkbook);
        return false;
    }
    return true;
}
