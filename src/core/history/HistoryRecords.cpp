/*
 * Lists, pages, looks up and deletes the recorded runs of a history through the SqliteDatabase it
 * is given. files() and transactions() share one search: bindSearch() turns the typed text into a
 * flag and three LIKE patterns, and the matches fragment refers to them by fixed parameter
 * numbers. The flag at ?2 is 0 for a blank search, which then lets every row through.
 */
#include "core/history/HistoryRecords.h"

#include "core/sepa/Iban.h"
#include "core/sepa/TextCleaning.h"

#include <optional>

namespace {

// fileOf() reads these columns by position, so a change of order here must be made there too. The
// blank at the end lets a caller append an alias or a WHERE.
constexpr char fileColumns[]
    = "SELECT id, msg_id, created_at, collection_date, file_path, message_version, frst_count + rcur_count, "
      "frst_total_cents + rcur_total_cents, creditor_name, workbook_path FROM runs ";

RecordedFile fileOf(const SqliteStatement& row)
{
    return { row.integer(0), row.text(1), row.text(2), QDate::fromString(row.text(3), Qt::ISODate),
        row.text(4), row.text(5), row.integer(6), row.integer(7), row.text(8), row.text(9) };
}

// A text that LIKE finds inside another, its own % and _ taken as they are.
QString containing(const QString& text)
{
    QString escaped;
    for (const QChar c : text) {
        // The backslash is escaped as well, since ESCAPE makes it special: 50%_a becomes
        // %50\%\_a%.
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return u'%' + escaped + u'%';
}

// A pattern that finds text inside another; NULL, which LIKE never finds, for no text.
void bindContaining(SqliteStatement& statement, int parameter, const QString& text)
{
    // An empty text would otherwise give the pattern %%, which finds every row. It can arise from
    // a search that is not blank, as when only separators were typed and nothing is left for the
    // IBAN.
    if (text.isEmpty())
        statement.bindNull(parameter);
    else
        statement.bind(parameter, containing(text));
}

// The patterns of a search, for four parameters from first on: whether there is one; the customer number as
// typed, the name as the document spells it, the IBAN without its separators.
void bindSearch(SqliteStatement& statement, const QString& search, int first)
{
    const QString trimmed = search.trimmed();
    QString iban = trimmed;
    // For "be68 5390" the customer number is sought with its blank, while the IBAN pattern becomes
    // %BE685390%.
    iban.removeIf([](QChar c) { return isIbanSeparator(c.unicode()); });
    statement.bind(first, qint64(trimmed.isEmpty() ? 0 : 1));
    bindContaining(statement, first + 1, trimmed);
    bindContaining(statement, first + 2, CleanSepaText(trimmed));
    bindContaining(statement, first + 3, iban.toUpper());
}

// With these numbers fixed, a statement that takes this in has to call bindSearch() with first =
// 2. A NULL pattern leaves the decision to the other two.
constexpr char matches[] = "(t.customer_number LIKE ?3 ESCAPE '\\' OR t.debtor_name LIKE ?4 ESCAPE '\\' OR "
                           "t.iban LIKE ?5 ESCAPE '\\')";

}

HistoryRecords::HistoryRecords(SqliteDatabase& database)
    : m_database(database)
{
}

QList<RecordedFile> HistoryRecords::files(const QString& search)
{
    SqliteStatement statement = m_database.prepare((QByteArray(fileColumns)
        + "r WHERE r.state = 'recorded' AND (?2 = 0 OR EXISTS (SELECT 1 FROM transactions t WHERE t.run_id = "
          "r.id AND "
        + matches + ")) ORDER BY r.stamp DESC")
                                                       .constData());
    // ?1 is not used here, so that the patterns are numbered as in the transactions' statement.
    bindSearch(statement, search, 2);
    QList<RecordedFile> found;
    while (statement.step())
        found.append(fileOf(statement));
    return found;
}

QList<RecordedTransaction> HistoryRecords::transactions(
    qint64 file, const QString& search, qint32 afterLine, int count)
{
    // Pages by line rather than by offset: the caller passes the last line it got as afterLine,
    // and the primary key (run_id, line) leads straight to the next one.
    SqliteStatement statement = m_database.prepare(
        (QByteArray("SELECT t.line, t.customer_number, t.mandate_id, t.debtor_name, t.iban, t.amount_cents, "
                    "t.sequence_type, t.dom80_number, t.signature_date, t.remittance FROM transactions t "
                    "WHERE t.run_id = ?1 AND (?2 = 0 OR ")
            + matches + ") AND t.line > ?6 ORDER BY t.line LIMIT ?7")
            .constData());
    statement.bind(1, file);
    bindSearch(statement, search, 2);
    statement.bind(6, afterLine).bind(7, count);
    QList<RecordedTransaction> found;
    while (statement.step()) {
        found.append({ qint32(statement.integer(0)), statement.text(1), statement.text(2), statement.text(3),
            statement.text(4), statement.integer(5), statement.text(6), statement.text(7),
            QDate::fromString(statement.text(8), Qt::ISODate), statement.text(9) });
    }
    return found;
}

std::optional<RecordedFile> HistoryRecords::fileWithMessageId(const QString& msgId)
{
    SqliteStatement statement = m_database.prepare(
        (QByteArray(fileColumns) + "WHERE state = 'recorded' AND msg_id = ?1").constData());
    // msg_id is UNIQUE in the schema, so one step is enough. A pending run with this MsgId is not
    // found.
    if (!statement.bind(1, msgId).step())
        return std::nullopt;
    return fileOf(statement);
}

void HistoryRecords::remove(qint64 file)
{
    SqliteTransaction transaction(m_database, SqliteTransaction::Kind::Immediate);
    // The transactions go by the schema's ON DELETE CASCADE, which SQLite follows only on a
    // connection with foreign keys enabled. An unknown id, or that of a pending run, deletes
    // nothing.
    m_database.prepare("DELETE FROM runs WHERE id = ?1 AND state = 'recorded'").bind(1, file).run();
    transaction.commit();
}
