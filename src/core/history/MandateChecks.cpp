/*
 * Compares each row of a list with the creditor's recorded collections, and warns of a mandate
 * marked as first that was collected before, or of one that has lapsed. Along the way check()
 * counts, per recorded file, the transactions that agree with the list. collectedBefore() weighs
 * those counts against the number of rows, so it is meaningful only after the whole list has
 * passed through check().
 */
#include "core/history/MandateChecks.h"

#include "core/history/IsoDates.h"
#include "core/import/MandateLapse.h"
#include "core/sepa/Amounts.h"

#include <QLocale>
#include <algorithm>

namespace {
// A list collected again is found up to this far from the earlier file's collection date, and when it
// holds at least this share of the list's transactions.
constexpr int sameCollectionDays = 45;
constexpr qint64 sameCollectionPercent = 80;

QString shortDate(QDate date) { return QLocale().toString(date, QLocale::ShortFormat); }
}

MandateChecks::MandateChecks(SqliteDatabase* database, std::optional<qint64> creditorId, QDate collectionDate)
    : m_creditorId(creditorId)
    , m_lapsedBefore(mandatesLapsedBefore(collectionDate))
    , m_windowStart(IsoDates::text(collectionDate.addDays(-sameCollectionDays)))
    , m_windowEnd(IsoDates::text(collectionDate.addDays(sameCollectionDays)))
{
    // Without a history or a known creditor the statements stay unset: check() then judges by the
    // list's own values alone, and collectedBefore() finds nothing.
    if (!database || !creditorId)
        return;
    SqliteStatement files = database->prepare(
        "SELECT id, collection_date, created_at, file_path, frst_count + rcur_count, "
        "frst_total_cents + rcur_total_cents FROM runs WHERE creditor_id = ?1 AND state = 'recorded'");
    files.bind(1, *creditorId);
    while (files.step()) {
        m_files.emplace(files.integer(0),
            RecordedFile { IsoDates::read(files.utf8(1)), IsoDates::read(files.utf8(2)), files.text(3),
                files.integer(4), files.integer(5) });
    }
    // The mandate index holds all these columns, run_id and line coming with the primary key, so
    // the rows themselves are not read. check() relies on the descending order.
    m_collections.emplace(*database,
        "SELECT collection_date, run_id, amount_cents, line FROM transactions "
        "WHERE creditor_id = ?1 AND mandate_id = ?2 ORDER BY collection_date DESC");
    m_remittance.emplace(*database, "SELECT remittance FROM transactions WHERE run_id = ?1 AND line = ?2");
}

void MandateChecks::check(qint32 line, QByteArrayView mandateId, qint64 amountCents,
    QByteArrayView remittance, const MandateUse& use, std::vector<std::pair<qint32, QString>>& warnings)
{
    ++m_rows;
    MandateUse judged = use;
    if (m_collections && !mandateId.isEmpty()) {
        SqliteStatement& collections = *m_collections;
        collections.bind(1, *m_creditorId).bindInPlace(2, mandateId);
        while (collections.step()) {
            const qint64 run = collections.integer(1);
            // Runs that were not recorded when m_files was loaded, such as one still under way, do
            // not count.
            if (!m_files.contains(run))
                continue;
            const QByteArrayView date = collections.utf8(0);
            // Taken before the window is tested, so that a collection from long ago still counts
            // for the warnings below. A date the list itself gave is kept.
            if (!judged.lastCollection.isValid())
                judged.lastCollection = IsoDates::read(date);
            // ISO texts sort as their dates do, and the rows after this one are no newer. For a
            // collection date of 2027-03-01 the window runs from 2027-01-15 to 2027-04-15.
            if (date < QByteArrayView(m_windowStart))
                break;
            if (date > QByteArrayView(m_windowEnd) || collections.integer(2) != amountCents)
                continue;
            // The remittance is not in the index, so it is looked up only once date and amount
            // agree.
            SqliteStatement& reference = *m_remittance;
            reference.bind(1, run).bind(2, collections.integer(3));
            if (reference.step() && reference.utf8(0) == remittance)
                ++m_matches[run];
            reference.reset();
        }
        // The statement serves every row of the list, and SQLite refuses new bindings until it is
        // reset.
        collections.reset();
    }
    if (use.firstCollection && judged.lastCollection.isValid()) {
        warnings.emplace_back(line,
            QStringLiteral(
                ": Opgelet: mandaat %1 werd al geïnd op %2; schrijf RCUR voor een volgende inning.")
                .arg(QLatin1StringView(mandateId), shortDate(judged.lastCollection)));
    }
    // Given judged rather than use, so that a last collection known only from the history counts
    // too.
    if (const std::optional<QString> lapse = lapseWarning(judged, m_lapsedBefore))
        warnings.emplace_back(line, *lapse);
}

void MandateChecks::forgetRows()
{
    m_matches.clear();
    // Cleared together with the matches, as the share is reckoned from both.
    m_rows = 0;
}

std::optional<QString> MandateChecks::collectedBefore() const
{
    const auto best
        = std::max_element(m_matches.cbegin(), m_matches.cend(), [&](const auto& one, const auto& other) {
              // The later file among those that hold as many.
              return std::pair(one.second, m_files.at(one.first).writtenOn)
                  < std::pair(other.second, m_files.at(other.first).writtenOn);
          });
    // For a list of 10 rows, 8 matches give 800 against 800 and are reported; 7 give 700 and are
    // not. An empty list has no matches and stops at the first test.
    if (best == m_matches.cend() || best->second * 100 < m_rows * sameCollectionPercent)
        return std::nullopt;
    const RecordedFile& file = m_files.at(best->first);
    return QStringLiteral("Opgelet: deze lijst werd al geïnd: bestand %1 van %2, debiteerdatum %3, %4 "
                          "domicilieringen, totaal %5.")
        .arg(file.path, shortDate(file.writtenOn), shortDate(file.collectionDate),
            QString::number(file.count), formatCents(file.totalCents));
}
