/*
 * Builds a fresh .xlsx workbook that fits the column, row and sheet settings the import reads by,
 * with one example debtor in it. The layout is checked first, because the later steps turn its
 * numbers into zero-based positions without checking them again. The workbook is then made in a
 * scratch folder through libxlsxwriter, taken back as bytes and handed to a writer that publishes
 * it at the wanted path. A setting out of range or a libxlsxwriter error ends the run as a
 * ZelvoraError before that writer is created.
 */
#include "core/newlist/NewDebtorList.h"

#include "core/common/ZelvoraError.h"
#include "core/import/WorkbookLayout.h"
#include "core/platform/ScratchFolder.h"
#include "core/platform/WholeFile.h"
#include "core/settings/AppSettings.h"
#include "core/spreadsheet/SpreadsheetLimits.h"

#include <algorithm>
#include <xlsxwriter.h>

namespace {

// What a spreadsheet would take for a number, and so lose its leading zeros, unless it is typed as text.
constexpr std::array<Debtor::Field, 5> textColumns { Debtor::KlantID, Debtor::DOM80, Debtor::IBAN,
    Debtor::BIC, Debtor::BetaalRef };

// The sheets a layout may name in a new workbook (libxlsxwriter counts rows and columns from 0).
constexpr qint32 maxSheetsWritten = 255;

QString caption(Debtor::Field field) { return QString::fromUtf8(layoutColumnOf(field).caption); }

// Throws at the first setting that does not fit, so one message is given at a time. Once it
// returns, the sheet, the first row and each column are at least 1, which writeList relies on when
// it subtracts 1.
void checkLayout(const TAppSettings& settings)
{
    if (settings.ExcelTabSheet < 1 || settings.ExcelTabSheet > maxSheetsWritten)
        throw ZelvoraError(QStringLiteral("Het sheetnummer in de parameters moet tussen 1 en %1 liggen.")
                               .arg(maxSheetsWritten));
    if (settings.ExcelFirstRow < 1 || settings.ExcelFirstRow > maxRows)
        throw ZelvoraError(
            QStringLiteral("De eerste rij met gegevens in de parameters moet tussen 1 en %1 liggen.")
                .arg(maxRows));
    for (int index = 0; index < Debtor::FieldCount; ++index) {
        const auto field = Debtor::Field(index);
        const qint32 column = columnOf(settings, field);
        if (column < 1 || column > maxColumns)
            throw ZelvoraError(QStringLiteral("De kolom van %1 in de parameters moet tussen 1 en %2 liggen.")
                                   .arg(caption(field))
                                   .arg(maxColumns));
        // Comparing only with earlier fields meets each pair once. With Naam and Adres1 both in
        // column 3, the clash is found at Adres1, and the message names Naam first.
        for (int earlier = 0; earlier < index; ++earlier) {
            if (columnOf(settings, Debtor::Field(earlier)) == column)
                throw ZelvoraError(QStringLiteral("In de parameters staan %1 en %2 in dezelfde kolom (%3).")
                                       .arg(caption(Debtor::Field(earlier)), caption(field))
                                       .arg(column));
        }
    }
}

// The workbook libxlsxwriter builds, closed (and so written) once, or dropped unwritten.
class XlsxBook
{
public:
    XlsxBook(const char* file, const char* scratchFolder)
        : m_scratch(scratchFolder)
    {
        lxw_workbook_options options {};
        options.tmpdir = m_scratch.data();
        m_book = workbook_new_opt(file, &options);
        if (!m_book)
            throw ZelvoraError(QStringLiteral("De werkmap kan niet aangemaakt worden."));
    }
    // The result of closing is ignored here, since this also runs while an exception is passing
    // through. After close() the pointer is null and nothing is left to do.
    ~XlsxBook()
    {
        // Unclosed, the workbook is dropped; closing is the only way libxlsxwriter frees it.
        if (m_book)
            workbook_close(m_book);
    }
    XlsxBook(const XlsxBook&) = delete;
    XlsxBook& operator=(const XlsxBook&) = delete;

    lxw_workbook* operator->() const { return m_book; }
    lxw_workbook* get() const { return m_book; }

    void close()
    {
        // The pointer is cleared before the result is looked at: workbook_close frees the workbook
        // even when it fails, so the destructor must not close it again after the throw.
        const lxw_error error = workbook_close(std::exchange(m_book, nullptr));
        if (error != LXW_NO_ERROR)
            throw ZelvoraError(QStringLiteral("De werkmap kan niet geschreven worden: %1")
                                   .arg(QString::fromUtf8(lxw_strerror(error))));
    }

private:
    QByteArray m_scratch;
    lxw_workbook* m_book = nullptr;
};

void check(lxw_error error)
{
    if (error != LXW_NO_ERROR)
        throw ZelvoraError(QStringLiteral("De werkmap kan niet gemaakt worden: %1")
                               .arg(QString::fromUtf8(lxw_strerror(error))));
}

// The width of a column, in characters, that shows its title and the example whole.
double widthFor(const QString& title, const QString& example)
{
    // Two characters of room are added to the longer text: the title "Straat + huisnummer" (19)
    // against "Kerkstraat 1" (12) gives 21.
    return double(std::max(title.size(), example.size())) + 2;
}

// Sheets can only be added in order, so the ones before the list's are made as empty fillers:
// sheet number 3 gives Blad1, Blad2 and Debiteuren. The loop leaves sheet at the last one made,
// which is the list's.
void writeList(lxw_workbook* book, const TAppSettings& settings, const ExampleDebtor& example)
{
    lxw_worksheet* sheet = nullptr;
    for (qint32 number = 1; number <= settings.ExcelTabSheet; ++number) {
        const QByteArray name = number == settings.ExcelTabSheet ? QByteArrayLiteral("Debiteuren")
                                                                 : "Blad" + QByteArray::number(number);
        sheet = workbook_add_worksheet(book, name.constData());
        // A null sheet brings no error code with it, so it is reported as a lack of memory.
        if (!sheet)
            check(LXW_ERROR_MEMORY_MALLOC_FAILED);
    }
    // Without this the workbook would open on its first sheet, an empty one when the list stands
    // further on.
    worksheet_activate(sheet);

    lxw_format* title = workbook_add_format(book);
    format_set_bold(title);
    lxw_format* text = workbook_add_format(book);
    format_set_num_format(text, "@");
    lxw_format* amount = workbook_add_format(book);
    format_set_num_format(amount, "0.00");
    // The built-in short date, which a spreadsheet shows in the user's regional format.
    lxw_format* date = workbook_add_format(book);
    format_set_num_format_index(date, 14);

    // Zero-based: a first row of 2 gives 1, with the titles in row 0 above it. A first row of 1
    // gives 0, which leaves no room for titles, so none are written.
    const lxw_row_t exampleRow = lxw_row_t(settings.ExcelFirstRow - 1);
    for (int index = 0; index < Debtor::FieldCount; ++index) {
        const auto field = Debtor::Field(index);
        const lxw_col_t column = lxw_col_t(columnOf(settings, field) - 1);
        const bool asText = std::find(textColumns.cbegin(), textColumns.cend(), field) != textColumns.cend();
        lxw_format* format = field == Debtor::Bedrag ? amount
            : field == Debtor::Handtekening          ? date
            : asText                                 ? text
                                                     : nullptr;
        const QString& typed = example.texts[size_t(index)];
        // The format is set on the whole column, so that the rows typed below the example get it
        // too. The amount has no example text, so its width comes from its title alone.
        check(worksheet_set_column(sheet, column, column,
            widthFor(caption(field), field == Debtor::Handtekening ? QStringLiteral("00/00/0000") : typed),
            format));
        if (exampleRow > 0)
            check(worksheet_write_string(
                sheet, exampleRow - 1, column, caption(field).toUtf8().constData(), title));
        switch (field) {
        case Debtor::Bedrag:
            check(worksheet_write_number(sheet, exampleRow, column, example.amount, amount));
            break;
        case Debtor::Handtekening: {
            lxw_datetime signature { example.signature.year(), example.signature.month(),
                example.signature.day(), 0, 0, 0 };
            check(worksheet_write_datetime(sheet, exampleRow, column, &signature, date));
            break;
        }
        default:
            // A field without an example text, such as DOM80, gets no cell in the example row; its
            // column keeps the format set above.
            if (!typed.isEmpty())
                check(worksheet_write_string(sheet, exampleRow, column, typed.toUtf8().constData(), format));
        }
    }
    // The titles stay in sight while the list scrolls.
    if (exampleRow > 0)
        worksheet_freeze_panes(sheet, exampleRow, 0);
}

}

// The amount and the signature date have members of their own, so their places in texts stay
// empty. The signature is dated today, the latest day the import accepts, and the type is one of
// the two it takes.
ExampleDebtor exampleDebtor(QDate today)
{
    ExampleDebtor example;
    example.texts[Debtor::KlantID] = QStringLiteral("0001");
    example.texts[Debtor::Naam] = QStringLiteral("Voorbeeld - vervang deze lijn");
    example.texts[Debtor::Adres1] = QStringLiteral("Kerkstraat 1");
    example.texts[Debtor::Adres2] = QStringLiteral("9000 Gent");
    example.texts[Debtor::Country] = QStringLiteral("BE");
    example.texts[Debtor::IBAN] = QStringLiteral("BE00 0000 0000 0000");
    example.texts[Debtor::BIC] = QStringLiteral("GEBABEBB");
    example.texts[Debtor::Type] = QStringLiteral("FRST");
    example.texts[Debtor::BetaalRef] = QStringLiteral("Lidgeld %1").arg(today.year());
    example.amount = 12.5;
    example.signature = today;
    return example;
}

// With mayReplace the result is true once the file has been published; without it, the result is
// what publishNew answers.
bool writeNewDebtorList(const QString& path, const TAppSettings& settings, QDate today, bool mayReplace)
{
    checkLayout(settings);
    const ExampleDebtor example = exampleDebtor(today);
    ScratchFolder scratch;
    const QByteArray bytes = scratch.produce("debiteuren.xlsx", [&](const char* folder, const char* file) {
        XlsxBook book(file, folder);
        writeList(book.get(), settings, example);
        // Closed explicitly inside the callback: libxlsxwriter writes the file on closing, and an
        // error then throws here, where the destructor would pass over it.
        book.close();
    });
    WholeFileWriter writer(path);
    writer.write(std::string_view(bytes.constData(), size_t(bytes.size())));
    if (!mayReplace)
        return writer.publishNew();
    writer.publishReplacing();
    return true;
}
