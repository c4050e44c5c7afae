#include "core/import/WorkbookImport.h"

#include "core/common/AnalysisLog.h"
#include "core/common/CodeUnits.h"
#include "core/common/Progress.h"
#include "core/common/Prompts.h"
#include "core/common/ZelvoraError.h"
#include "core/document/Formatters.h"
#include "core/document/MessageVersion.h"
#include "core/import/BankRowChecks.h"
#include "core/import/CellConversion.h"
#include "core/import/DebtorTable.h"
#include "core/import/SheetRow.h"
#include "core/import/SpreadsheetLimits.h"
#include "core/import/Workbook.h"
#include "core/settings/AppSettings.h"

#include <algorithm>

namespace {

constexpr qint32 errorLimit = 10;
const QString errorsInWorkbook = QStringLiteral(
    "Er zijn fouten in het Excel bestand. Gelieve deze eerst te corrigeren en opnieuw te proberen.");
const QString limitRule = QString(52, u'*');

// Every character up to U+0020 off both ends, the letters a to z in capitals; nothing else changes. In
// place, for a text or for ASCII bytes.
template <typename Text> void makeSequenceType(Text& text)
{
    qsizetype end = text.size();
    while (end > 0 && unitOf(text[end - 1]) <= 0x20)
        --end;
    text.truncate(end);
    qsizetype begin = 0;
    while (begin < end && unitOf(text[begin]) <= 0x20)
        ++begin;
    text.remove(0, begin);
    for (auto& c : text) {
        if (unitOf(c) >= u'a' && unitOf(c) <= u'z')
            c = std::remove_reference_t<decltype(c)>(unitOf(c) - u'a' + u'A');
    }
}

bool isBlankOrHyphen(char16_t c) { return c == u' ' || c == u'-'; }

// What removing every blank and then every hyphen-minus gives, in one pass.
QString withoutBlanksAndHyphens(QString text)
{
    text.removeIf([](QChar c) { return isBlankOrHyphen(c.unicode()); });
    return text;
}

// The layout's reading of a row into a new record of q, with the lines of the row's errors.
class RowReader
{
public:
    RowReader(const TAppSettings& settings, DebtorTable& q, ImportCounts& counts, const Clock& clock,
        MessageVersion version)
        : m_settings(settings)
        , m_q(q)
        , m_counts(counts)
        , m_bankChecks(clock, version)
    {
    }

    QString customerNumber(qint32 row, const SheetRow& cells)
    {
        m_cells = &cells;
        return text(row, m_settings.ExcelColumnKlantID);
    }

    // Reads the row whose customer number customerNumber has given last.
    void readRow(qint32 row, const QString& klantID)
    {
        try {
            m_q.Append();
            m_q.AssignText(DebtorTable::KlantID, klantID);
            assignText(DebtorTable::Naam, row, m_settings.ExcelColumnNaam);
            assignText(DebtorTable::Adres1, row, m_settings.ExcelColumnAdres1);
            assignText(DebtorTable::Adres2, row, m_settings.ExcelColumnAdres2);
            assignText(DebtorTable::Country, row, m_settings.ExcelColumnLand);
            assignText(DebtorTable::DOM80, row, m_settings.ExcelColumnDOM80, Blanks::Dropped);
            assignText(DebtorTable::IBAN, row, m_settings.ExcelColumnIBAN, Blanks::Dropped);
            assignText(DebtorTable::BIC, row, m_settings.ExcelColumnBIC);
            readAmount(row);
            readType(row);
            assignText(DebtorTable::BetaalRef, row, m_settings.ExcelColumnBetaalRef);
            const bool signatureCellEmpty = readSignature(row);
            // Const: looping over a list that may be changed gives even an empty one memory of its own.
            const QStringList faults = m_bankChecks.faultsOf(m_q, row, signatureCellEmpty);
            for (const QString& fault : faults)
                rowError(row, fault);
            m_q.Post();
        } catch (const ZelvoraError&) {
            rowError(row, QStringLiteral(": De lijn kan niet verwerkt worden! Verifieer de gegevens."));
        }
    }

    const QStringList& rowLines() const { return m_rowLines; }
    qint32 errorCount() const { return m_errorCount; }

private:
    const CellValue& cell(qint32 row, qint32 column)
    {
        m_cells->readCell(row, column, m_cell);
        return m_cell;
    }

    QString text(qint32 row, qint32 column) { return CellToText(cell(row, column)); }

    enum class Blanks { Kept, Dropped };
    // A text field from the cell at column; Dropped: without its blanks and hyphens. A shared string of
    // ASCII goes to the table as its bytes, any other cell as its text.
    void assignText(DebtorTable::Field field, qint32 row, qint32 column, Blanks blanks = Blanks::Kept)
    {
        QByteArrayView ascii;
        if (!m_cells->readAsciiText(row, column, ascii)) {
            const QString value = text(row, column);
            m_q.AssignText(field, blanks == Blanks::Dropped ? withoutBlanksAndHyphens(value) : value);
        } else if (blanks == Blanks::Dropped) {
            m_stripped.resize(ascii.size());
            const auto end = std::remove_copy_if(ascii.begin(), ascii.end(), m_stripped.begin(),
                [](char c) { return isBlankOrHyphen(uchar(c)); });
            m_q.AssignAsciiText(field, QByteArrayView(m_stripped.cbegin(), end));
        } else {
            m_q.AssignAsciiText(field, ascii);
        }
    }

    void rowError(qint32 row, const QString& message)
    {
        m_rowLines.append(QStringLiteral("Lijn ") + QString::number(row) + message);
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
        // The bytes of an ASCII text, as most types are, without a text made of them.
        const qint32 column = m_settings.ExcelColumnType;
        QByteArrayView ascii;
        if (m_cells->readAsciiText(row, column, ascii)) {
            m_stripped.resize(ascii.size());
            std::copy(ascii.begin(), ascii.end(), m_stripped.begin());
            makeSequenceType(m_stripped);
            m_q.AssignAsciiText(DebtorTable::Type, m_stripped);
        } else {
            QString type = text(row, column);
            makeSequenceType(type);
            m_q.AssignText(DebtorTable::Type, type);
        }
        const QByteArrayView stored = m_q.bytes(DebtorTable::Type);
        if (stored == "FRST")
            ++m_counts.FrstCount;
        else if (stored == "RCUR")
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

    const TAppSettings& m_settings;
    DebtorTable& m_q;
    ImportCounts& m_counts;
    BankRowChecks m_bankChecks;
    const SheetRow* m_cells = nullptr; // the row being read
    CellValue m_cell; // the cell last read, its text's memory used again for the next
    QByteArray m_stripped; // an ASCII text as it is changed before it is stored, its memory used again
    QStringList m_rowLines;
    qint32 m_errorCount = 0;
};

// What reading the list gives, kept apart from the caller's table and log until the whole sheet has been
// read: a sheet found damaged further down leaves the previous import as it was.
struct ListOutcome
{
    ListOutcome(const TAppSettings& settings, const Clock& clock, MessageVersion version)
        : reader(settings, q, counts, clock, version)
    {
    }

    DebtorTable q;
    // Nothing looks at q before it is handed over.
    DebtorTable::Batch batch { q };
    ImportCounts counts;
    RowReader reader;
    bool limitPassed = false;
    // A customer number that could not be read ends the import with its error; before the first row is
    // read it leaves the log as it was.
    std::exception_ptr failure;
    bool failedAtFirstRow = false;
};

// The list: from the first row down to the first empty customer number, or until too many errors.
class ListReader : public RowSink
{
public:
    ListReader(const TAppSettings& settings, const Clock& clock, MessageVersion version, Progress* progress)
        : m_settings(settings)
        , m_clock(clock)
        , m_version(version)
        , m_progress(progress)
        , m_emptyRow(settings.Excelfilename, nullptr)
    {
        restart();
    }

    bool row(qint32 number, const SheetRow& cells) override
    {
        if (m_done || number < m_next)
            return !m_done;
        // A row handed on past the next one means that one holds nothing.
        return nextRow(number == m_next ? cells : m_emptyRow);
    }

    // The count goes on with the rows of the sheet below the list, which is read to its end.
    void rowPassedOver(qint32 number) override
    {
        if (m_progress && number >= m_next)
            m_progress->report(Progress::Stage::RowsRead, number - m_settings.ExcelFirstRow + 1);
    }

    void restart() override
    {
        m_outcome = std::make_unique<ListOutcome>(m_settings, m_clock, m_version);
        m_next = m_settings.ExcelFirstRow;
        m_done = false;
    }

    bool takesColumn(qint32 column) const override
    {
        const TAppSettings& s = m_settings;
        for (const qint32 layout : { s.ExcelColumnKlantID, s.ExcelColumnNaam, s.ExcelColumnAdres1,
                 s.ExcelColumnAdres2, s.ExcelColumnLand, s.ExcelColumnDOM80, s.ExcelColumnIBAN,
                 s.ExcelColumnBIC, s.ExcelColumnBedrag, s.ExcelColumnType, s.ExcelColumnBetaalRef,
                 s.ExcelColumnDatumHandtekening }) {
            if (layout == column)
                return true;
        }
        return false;
    }

    // The sheet has no rows beyond those handed on.
    ListOutcome& finish()
    {
        if (!m_done)
            nextRow(m_emptyRow);
        return *m_outcome;
    }

private:
    // Row m_next holds cells; returns whether to go on. Its customer number is read even when it holds
    // nothing, so that a layout outside the sheet is told as such.
    bool nextRow(const SheetRow& cells)
    {
        QString klantID;
        try {
            klantID = m_outcome->reader.customerNumber(m_next, cells);
        } catch (const ZelvoraError&) {
            m_outcome->failure = std::current_exception();
            m_outcome->failedAtFirstRow = m_next == m_settings.ExcelFirstRow;
            m_done = true;
            return false;
        }
        return customerNumberRead(klantID);
    }

    // Row m_next has customer number klantID; returns whether to go on.
    bool customerNumberRead(const QString& klantID)
    {
        ListOutcome& outcome = *m_outcome;
        // Counted after the customer number of the next row has been read, whose error comes first.
        outcome.limitPassed = outcome.reader.errorCount() > errorLimit;
        if (outcome.limitPassed || klantID.isEmpty()) {
            m_done = true;
            return false;
        }
        outcome.reader.readRow(m_next, klantID);
        ++m_next;
        if (m_progress)
            m_progress->report(Progress::Stage::RowsRead, m_next - m_settings.ExcelFirstRow);
        // Below the sheet's last row there is none: a list that fills the sheet ends with it.
        if (m_next > maxRows)
            return customerNumberRead({});
        return true;
    }

    const TAppSettings& m_settings;
    const Clock& m_clock;
    MessageVersion m_version;
    Progress* m_progress;
    const SheetRow m_emptyRow;
    std::unique_ptr<ListOutcome> m_outcome;
    qint32 m_next = 0; // the row whose customer number comes next
    bool m_done = false;
};

}

bool read_excelfile(const QString& eExcelFilename, TAppSettings& settings, DebtorTable& q,
    ImportCounts& counts, AnalysisLog& log, Prompts& prompts, const Clock& clock, Progress* progress)
{
    const MessageVersion version = chosenMessageVersion(settings);
    counts = {};
    settings.Excelfilename = eExcelFilename;
    std::unique_ptr<Workbook> workbook = Workbook::open(settings.Excelfilename, progress);
    ListReader list(settings, clock, version, progress);
    workbook->readRows(settings.ExcelTabSheet, list);
    // Closed before the message box, as it is closed when an error leaves the import.
    workbook.reset();
    ListOutcome& outcome = list.finish();

    q.takeRecords(outcome.q);
    counts = outcome.counts;
    if (outcome.failure && outcome.failedAtFirstRow)
        std::rethrow_exception(outcome.failure);
    log.clear();
    log.append(QStringLiteral("Analyse van Excel bestand:"));
    log.append(settings.Excelfilename);
    log.append(QString(20, u'*'));
    for (const QString& line : outcome.reader.rowLines())
        log.append(line);
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);

    if (outcome.limitPassed) {
        log.append(limitRule);
        log.append(QStringLiteral("Meer dan 10 fouten gedetecteerd. Process afgebroken."));
        log.append(limitRule);
    }
    if (outcome.reader.errorCount() > 0) {
        prompts.errorBox(errorsInWorkbook);
        return false;
    }
    return true;
}
