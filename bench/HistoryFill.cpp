/*
 * Writes a history month by month, oldest run first. For each run the debtors are kept in one
 * transaction and totalled on the way; after the commit a stamp is taken for the run and its file
 * is recorded with those totals. The debtors depend only on their number n, so the same ones
 * return in each run.
 */
#include "HistoryFill.h"

#include "core/common/DayNumber.h"
#include "core/document/CreditorValues.h"
#include "core/history/HistoryFile.h"
#include "core/history/PendingRun.h"
#include "core/settings/AppSettings.h"

#include <QDateTime>
#include <stdexcept>

namespace {

// The amount of debtor n in the generated lists, in cents: one in four typed as text.
qint64 amountCents(int n) { return n % 4 == 0 ? ((n % 997) + 1) * 100 + 25 : (n % 997) * 100 + 50; }

}

void fillHistory(const QString& path, const TAppSettings& settings, int rows, int runs, QDate collectionDate)
{
    OpenedHistory history = openHistory({ path, true, {}, QDate::currentDate() });
    if (!history.database)
        throw std::runtime_error("cannot make the history " + path.toStdString());
    SqliteDatabase& database = *history.database;
    const CreditorValues creditor = creditorValues(settings);
    for (int run = runs; run >= 1; --run) {
        // Counted from collectionDate each time, so a short month does not shift the others: from
        // 31 March, one month back is the end of February, two is 31 January.
        const QDate collected = collectionDate.addMonths(-run);
        const QByteArray reference = "Lidgeld " + collected.toString(Qt::ISODate).toLatin1();
        PaymentBlock rcur;
        // One transaction for all the rows of a run spares a commit for each.
        SqliteTransaction transaction(database, SqliteTransaction::Kind::Immediate);
        PendingRun pending(database,
            { creditor.creditorIdentifier, creditor.creditorName, collected,
                messageVersionName(chosenMessageVersion(settings)),
                QStringLiteral("/bench/debiteuren.xlsx") });
        for (int n = 1; n <= rows; ++n) {
            // Debtor 3 gets 900003, debtor 4 gets 100004; the two ranges stay apart up to 800,000
            // rows.
            const QByteArray number = QByteArray::number(n % 3 == 0 ? 900'000 + n : 100'000 + n);
            pending.keep(
                { n + 1, number, "Mndt-" + number, number, "Klant " + QByteArray::number(n) + " Janssens",
                    "BE71096123456769", amountCents(n), false, {}, QDate(2009, 1, 1), reference });
            ++rcur.count;
            // The same function as for the row kept, so the sum agrees with the rows: debtor 4
            // adds 525 cents, debtor 5 adds 550.
            rcur.sumCents += amountCents(n);
        }
        transaction.commit();
        // Each run is dated a week before its collection, at ten; the day number times the
        // milliseconds of a day gives the moment passed on.
        const double moment = toDayNumber(QDateTime(collected.addDays(-7), QTime(10, 0)));
        takeHistoryStamp(
            database, pending.creditorId(), pending.runId(), settings, qint64(moment * 86'400'000.0));
        pending.record({ QStringLiteral("/bench/incasso-%1.xml").arg(collected.toString(Qt::ISODate)), 0,
            QByteArray(64, '0'), {}, rcur });
    }
    // One file, as a run leaves it.
    database.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}
