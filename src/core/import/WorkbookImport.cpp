#include "core/import/WorkbookImport.h"

#include "core/common/AnalysisLog.h"
#include "core/common/CodeUnits.h"
#include "core/common/Progress.h"
#include "core/common/Prompts.h"
#include "core/common/ZelvoraError.h"
#include "core/import/BankRowChecks.h"
#include "core/import/ImportedDebtors.h"
#include "core/import/ListHistory.h"
#include "core/import/WorkbookLayout.h"
#include "core/sepa/Amounts.h"
#include "core/sepa/Iban.h"
#include "core/settings/AppSettings.h"
#include "core/spreadsheet/CellConversion.h"
#include "core/spreadsheet/SheetRow.h"
#include "core/spreadsheet/SpreadsheetLimits.h"
#include "core/spreadsheet/Workbook.h"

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

// Whether the import takes a character out of a field of that form.
bool takesOut(Debtor::Form form, char16_t c)
{
    switch (form) {
    case Debtor::Form::WithoutBlanksAndHyphens:
        return c == u' ' || c == u'-';
    case Debtor::Form::Iban:
        return isIbanSeparator(c);
    default:
        return false;
    }
}

bool inCapitals(Debtor::Form form) { return form == Debtor::Form::Iban || form == Debtor::Form::Capitals; }

// A cell's text in the field's form.
QString inForm(Debtor::Form form, QString text)
{
    text.removeIf([form](QChar c) { return takesOut(form, c.unicode()); });
    return inCapitals(form) ? text.toUpper() : text;
}

// What the checks of a list go by.
struct CheckBasis
{
    const Clock& clock;
    MessageVersion version;
    QDate collectionDate;
    ListHistory* history;
};

// A row's findings (its own, in their order) with the warnings the history found for rows, each history line
// behind the row's own.
QList<RowFinding> withHistoryLines(
    const QList<RowFinding>& findings, const std::vector<std::pair<qint32, QString>>& historyLines)
{
    QList<RowFinding> merged;
    merged.reserve(findings.size() + qsizetype(historyLines.size()));
    auto history = historyLines.cbegin();
    const auto addHistoryLine = [&merged](const std::pair<qint32, QString>& line) {
        merged.append(
            { line.first, QStringLiteral("Lijn ") + QString::number(line.first) + line.second, false });
    };
    for (const RowFinding& finding : findings) {
        for (; history != historyLines.cend() && history->first < finding.row; ++history)
            addHistoryLine(*history);
        merged.append(finding);
    }
    for (; history != historyLines.cend(); ++history)
        addHistoryLine(*history);
    return merged;
}

// The layout's reading of a row into a new record of the list, with the lines of the row's errors.
class RowReader
{
public:
    RowReader(
        const TAppSettings& settings, DebtorList& debtors, ImportResult& counts, const CheckBasis& basis)
        : m_settings(settings)
        , m_debtors(debtors)
        , m_counts(counts)
        , m_bankChecks(basis.clock, basis.version, basis.history ? QDate() : basis.collectionDate)
        , m_history(basis.history)
    {
    }

    QString customerNumber(qint32 row, const SheetRow& cells)
    {
        m_cells = &cells;
        return text(row, columnOf(m_settings, Debtor::KlantID));
    }

    // Reads the row whose customer number customerNumber has given last, field by field in their order.
    void readRow(qint32 row, const QString& klantID)
    {
        try {
            m_debtors.append();
            m_reading = { klantID, false, 0 };
            for (int index = 0; index < Debtor::FieldCount; ++index) {
                const auto field = Debtor::Field(index);
                const qint32 column = columnOf(m_settings, field);
                switch (field) {
                case Debtor::KlantID:
                    noteCut(field, m_debtors.assignText(field, klantID));
                    break;
                case Debtor::Bedrag:
                    readAmount(row, column);
                    break;
                case Debtor::Type:
                    readType(row, column);
                    break;
                case Debtor::Handtekening:
                    m_reading.signatureCellEmpty = readSignature(row, column);
                    break;
                default:
                    assignText(field, row, column);
                }
            }
            // Const: looping over a list that may be changed gives even an empty one memory of its own.
            const RowFindings findings = m_bankChecks.findingsOf(begunRecord(), row, m_reading);
            for (const QString& fault : findings.faults)
                rowError(row, fault);
            for (const QString& warning : findings.warnings)
                rowWarning(row, warning);
            if (m_history)
                m_history->rowChecked(row, begunRecord(), m_bankChecks.written(), m_reading.amountCents,
                    m_bankChecks.mandateUse());
            m_debtors.post();
        } catch (const ZelvoraError&) {
            rowError(row, QStringLiteral(": De lijn kan niet verwerkt worden! Verifieer de gegevens."));
        }
    }

    const QList<RowFinding>& findings() const { return m_findings; }
    // The rows' warnings, kept for the summary of a run that writes the file.
    QStringList warningLines() const
    {
        QStringList lines;
        for (const RowFinding& finding : m_findings) {
            if (!finding.fault)
                lines.append(finding.line);
        }
        return lines;
    }
    // The history's warnings of rows, in row order, among the rows' own lines.
    void addHistoryWarnings(const std::vector<std::pair<qint32, QString>>& warnings)
    {
        if (!warnings.empty())
            m_findings = withHistoryLines(m_findings, warnings);
    }
    qint32 errorCount() const { return m_errorCount; }

private:
    const CellValue& cell(qint32 row, qint32 column)
    {
        m_cells->readCell(row, column, m_cell);
        return m_cell;
    }

    QString text(qint32 row, qint32 column) { return CellToText(cell(row, column)); }

    DebtorRecord begunRecord() const { return m_debtors.record(m_debtors.rowCount() - 1); }

    // A text field from the cell at column, in the field's form. A shared string of ASCII goes to the list as
    // its bytes, any other cell as its text.
    void assignText(Debtor::Field field, qint32 row, qint32 column)
    {
        const Debtor::Form form = Debtor::describe(field).form;
        QByteArrayView ascii;
        if (!m_cells->readAsciiText(row, column, ascii)) {
            noteCut(field, m_debtors.assignText(field, inForm(form, text(row, column))));
        } else if (form != Debtor::Form::AsTyped) {
            m_stripped.resize(ascii.size());
            char* end = m_stripped.data();
            for (const char c : ascii) {
                if (takesOut(form, uchar(c)))
                    continue;
                *end++ = inCapitals(form) && c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
            }
            noteCut(field, m_debtors.assignAsciiText(field, QByteArrayView(m_stripped.constData(), end)));
        } else {
            noteCut(field, m_debtors.assignAsciiText(field, ascii));
        }
    }

    void noteCut(Debtor::Field field, bool cut)
    {
        if (cut)
            m_reading.cutFields |= Debtor::bitOf(field);
    }

    void rowError(qint32 row, const QString& message)
    {
        m_findings.append({ row, QStringLiteral("Lijn ") + QString::number(row) + message, true });
        ++m_errorCount;
    }

    // A warning stands among the row's lines.
    void rowWarning(qint32 row, const QString& message)
    {
        m_findings.append({ row, QStringLiteral("Lijn ") + QString::number(row) + message, false });
    }

    // An amount must come to at least one cent: a collection of 0.00 is refused by the bank.
    void readAmount(qint32 row, qint32 column)
    {
        qint64 cents = 0;
        try {
            const CellValue& value = cell(row, column);
            const double amount = CellToReal(value);
            cents = amountToCents(amount);
            m_debtors.assignReal(Debtor::Bedrag, amount);
            m_reading.amountCents = cents;
            // Only a text can mean two amounts; a number is what the workbook holds.
            if (value.kind == CellValue::Kind::Text && separatorsDependOnRegion(value.text)) {
                m_amountText = value.text;
                m_reading.amountText = m_amountText;
            }
        } catch (const ZelvoraError&) {
            rowError(row, QStringLiteral(": Foutief bedrag."));
            return;
        }
        if (cents <= 0)
            rowError(row, QStringLiteral(": Bedrag moet > 0 zijn."));
    }

    void readType(qint32 row, qint32 column)
    {
        // The bytes of an ASCII text, as most types are, without a text made of them.
        QByteArrayView ascii;
        if (m_cells->readAsciiText(row, column, ascii)) {
            m_stripped.resize(ascii.size());
            std::copy(ascii.begin(), ascii.end(), m_stripped.begin());
            makeSequenceType(m_stripped);
            m_debtors.assignAsciiText(Debtor::Type, m_stripped);
        } else {
            QString type = text(row, column);
            makeSequenceType(type);
            m_debtors.assignText(Debtor::Type, type);
        }
        const QByteArrayView stored = begunRecord().bytes(Debtor::Type);
        if (stored == "FRST")
            ++m_counts.FrstCount;
        else if (stored == "RCUR")
            ++m_counts.RcurCount;
        else
            rowError(row, QStringLiteral(": Type lijn moet 'FRST' or 'RCUR' bevatten en niets anders."));
    }

    // True when the signature cell is empty.
    bool readSignature(qint32 row, qint32 column)
    {
        try {
            const CellValue& signature = cell(row, column);
            m_debtors.assignDateTime(Debtor::Handtekening, CellToReal(signature));
            return signature.kind == CellValue::Kind::Empty;
        } catch (const ZelvoraError&) {
            rowError(row, QStringLiteral(": Corrigeer de datum van de handtekening."));
            return false;
        }
    }

    const TAppSettings& m_settings;
    DebtorList& m_debtors;
    ImportResult& m_counts;
    BankRowChecks m_bankChecks;
    const SheetRow* m_cells = nullptr; // the row being read
    CellValue m_cell; // the cell last read, its text's memory used again for the next
    QByteArray m_stripped; // an ASCII text as it is changed before it is stored, its memory used again
    RowReading m_reading; // of the row being read
    ListHistory* m_history;
    QString m_amountText; // what m_reading.amountText views, kept past the cells read after it
    QList<RowFinding> m_findings;
    qint32 m_errorCount = 0;
};

// What reading the list gives, kept apart from the caller's table and log until the whole sheet has been
// read: a sheet found damaged further down leaves the previous import as it was.
struct ListOutcome
{
    ListOutcome(const TAppSettings& settings, const CheckBasis& basis)
        : reader(settings, debtors, counts, basis)
    {
    }

    DebtorList debtors;
    ImportResult counts;
    RowReader reader;
    bool limitPassed = false;
    // A customer number that could not be read ends the import with its error; before the first row is
    // read it leaves the log as it was.
    std::exception_ptr failure;
    bool failedAtFirstRow = false;
    // The empty row that ended the list, and the first row below it with a customer number in it; 0 for none.
    qint32 emptyRow = 0;
    qint32 filledBelowTheList = 0;
};

// The list: from the first row down to the first empty customer number, or until too many errors.
class ListReader : public RowSink
{
public:
    ListReader(const QString& workbookPath, const TAppSettings& settings, const CheckBasis& basis,
        Progress* progress)
        : m_settings(settings)
        , m_basis(basis)
        , m_progress(progress)
        , m_emptyRow(workbookPath, nullptr)
    {
        restart();
    }

    bool row(qint32 number, const SheetRow& cells) override
    {
        if (m_lookingBelow)
            return lookBelow(number, cells);
        if (m_done || number < m_next)
            return !m_done;
        // A row handed on past the next one means that one holds nothing.
        const bool more = nextRow(number == m_next ? cells : m_emptyRow);
        if (m_lookingBelow && number > m_next)
            return lookBelow(number, cells);
        return more || m_lookingBelow;
    }

    // The count goes on with the rows of the sheet below the list, which is read to its end.
    void rowPassedOver(qint32 number) override
    {
        if (m_progress && number >= m_next)
            m_progress->report(Progress::Stage::RowsRead, number - m_settings.ExcelFirstRow + 1);
    }

    void restart() override
    {
        if (m_outcome && m_basis.history)
            m_basis.history->restarted();
        m_outcome = std::make_unique<ListOutcome>(m_settings, m_basis);
        m_next = m_settings.ExcelFirstRow;
        m_done = false;
        m_lookingBelow = false;
    }

    bool takesColumn(qint32 column) const override
    {
        return std::any_of(layoutColumns.cbegin(), layoutColumns.cend(),
            [&](const LayoutColumn& field) { return m_settings.*field.column == column; });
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
            // A row deleted by accident leaves debtors below the list: the rows below are looked at for one.
            m_lookingBelow = !outcome.limitPassed && m_next < maxRows;
            outcome.emptyRow = m_next;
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

    // A row below the list; returns whether to go on looking.
    bool lookBelow(qint32 number, const SheetRow& cells)
    {
        rowPassedOver(number);
        bool filled = true;
        try {
            filled = !m_outcome->reader.customerNumber(number, cells).isEmpty();
        } catch (const ZelvoraError&) {
            // A customer number that cannot be read still fills its cell.
        }
        if (!filled)
            return true;
        m_outcome->filledBelowTheList = number;
        m_lookingBelow = false;
        return false;
    }

    const TAppSettings& m_settings;
    CheckBasis m_basis;
    Progress* m_progress;
    const SheetRow m_emptyRow;
    std::unique_ptr<ListOutcome> m_outcome;
    qint32 m_next = 0; // the row whose customer number comes next
    bool m_done = false;
    bool m_lookingBelow = false; // past the list's end, for a row with a customer number
};

}

void writeAnalysisHeader(AnalysisLog& log, const QString& workbookPath)
{
    log.clear();
    log.append(QStringLiteral("Analyse van Excel bestand:"));
    log.append(workbookPath);
    log.append(QString(20, u'*'));
}

bool read_excelfile(const QString& eExcelFilename, const TAppSettings& settings, ImportedDebtors& debtors,
    ImportResult& result, AnalysisLog& log, Prompts& prompts, const Clock& clock, Progress* progress,
    QDate collectionDate, ListHistory* history)
{
    const MessageVersion version = chosenMessageVersion(settings);
    result = {};
    std::unique_ptr<Workbook> workbook = Workbook::open(eExcelFilename, progress);
    ListReader list(eExcelFilename, settings, { clock, version, collectionDate, history }, progress);
    workbook->readRows(settings.ExcelTabSheet, list);
    // Closed before the message box, as it is closed when an error leaves the import.
    workbook.reset();
    ListOutcome& outcome = list.finish();
    HistoryFindings found;
    if (history) {
        found = history->findings();
        outcome.reader.addHistoryWarnings(found.rowWarnings);
    }

    debtors.replaceList(std::move(outcome.debtors), settings.ExcelFirstRow, outcome.reader.findings());
    result = outcome.counts;
    result.warnings = outcome.reader.warningLines();
    // The list's own warnings, below its rows' lines.
    QStringList listWarnings;
    if (outcome.filledBelowTheList > 0) {
        listWarnings << QStringLiteral("Opgelet: lijn %1 is leeg; de lijnen eronder werden niet gelezen (de "
                                       "eerste gevulde is lijn %2).")
                            .arg(outcome.emptyRow)
                            .arg(outcome.filledBelowTheList);
    }
    if (found.collectedBefore)
        listWarnings << *found.collectedBefore;
    listWarnings << found.notes;
    result.warnings << listWarnings;
    result.collectedBefore = found.collectedBefore;
    if (outcome.failure && outcome.failedAtFirstRow)
        std::rethrow_exception(outcome.failure);
    writeAnalysisHeader(log, eExcelFilename);
    for (const RowFinding& finding : outcome.reader.findings())
        log.append(finding.line);
    for (const QString& line : listWarnings)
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
