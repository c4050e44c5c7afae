#include "core/history/HistorySchema.h"

#include "core/history/SqliteDatabase.h"

#include <QByteArray>
#include <array>

namespace {

// Step n brings version n to version n + 1. Dates are ISO texts (YYYY-MM-DD), amounts whole cents; a stamp
// is the local time of the MsgId in milliseconds since 1899-12-30, as the program's day numbers count.
constexpr std::array<const char*, HistorySchema::version> steps { {
    R"(
    CREATE TABLE creditors (
        id INTEGER PRIMARY KEY,
        identifier TEXT NOT NULL UNIQUE
    );
    CREATE TABLE runs (
        id INTEGER PRIMARY KEY,
        creditor_id INTEGER NOT NULL REFERENCES creditors(id),
        state TEXT NOT NULL CHECK (state IN ('pending', 'recorded')),
        begun_at TEXT NOT NULL,
        stamp INTEGER,
        msg_id TEXT UNIQUE,
        created_at TEXT,
        collection_date TEXT NOT NULL,
        message_version TEXT NOT NULL,
        creditor_name TEXT NOT NULL,
        workbook_path TEXT NOT NULL,
        file_path TEXT,
        file_size INTEGER,
        file_sha256 TEXT,
        frst_count INTEGER,
        frst_total_cents INTEGER,
        rcur_count INTEGER,
        rcur_total_cents INTEGER
    );
    CREATE INDEX runs_by_creditor ON runs(creditor_id, stamp);
    CREATE TABLE transactions (
        run_id INTEGER NOT NULL REFERENCES runs(id) ON DELETE CASCADE,
        line INTEGER NOT NULL,
        creditor_id INTEGER NOT NULL,
        collection_date TEXT NOT NULL,
        customer_number TEXT NOT NULL,
        mandate_id TEXT NOT NULL,
        end_to_end_id TEXT NOT NULL,
        debtor_name TEXT NOT NULL,
        iban TEXT NOT NULL,
        amount_cents INTEGER NOT NULL,
        sequence_type TEXT NOT NULL,
        dom80_number TEXT,
        signature_date TEXT,
        remittance TEXT NOT NULL,
        PRIMARY KEY (run_id, line)
    ) WITHOUT ROWID;
    CREATE INDEX transactions_by_mandate
        ON transactions(creditor_id, mandate_id, collection_date, amount_cents);
    )",
} };

}

void HistorySchema::bringUpToDate(SqliteDatabase& database)
{
    // Read again under the write lock: another run may have brought it up to date meanwhile.
    SqliteTransaction transaction(database, SqliteTransaction::Kind::Immediate);
    qint64 current = database.pragmaNumber("PRAGMA user_version");
    // A version this program does not know is judged before (HistoryFile), never written over here.
    if (current < 0 || current >= version)
        return;
    for (; current < version; ++current)
        database.exec(steps[size_t(current)]);
    // A pragma takes no parameter; its values are the program's own numbers.
    database.exec(QByteArray("PRAGMA application_id = " + QByteArray::number(applicationId)).constData());
    database.exec(QByteArray("PRAGMA user_version = " + QByteArray::number(version)).constData());
    transaction.commit();
}
