#pragma once

#include "core/history/SqliteDatabase.h"

#include <QDate>
#include <QString>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

struct MandateUse;

// The checks of a list against the files the history has recorded for its creditor, a row at a time:
//   - a first collection (FRST) on a mandate that was collected already;
//   - the 36-month rule from the mandate's last recorded collection (import/MandateLapse.h);
//   - the same collection again: the list's transactions (mandate, amount and payment reference) all, or
//     most of them, in one recorded file whose collection date lies within 45 days of this one.
// Only the mandates the list names are read, newest first through the mandate index; files of runs still
// under way, and files recorded after the checks began, are left out.
class MandateChecks
{
public:
    // creditorId: the creditor's row in the history; none when the history has never seen it. Without a
    // database (none that can be read), only the 36-month rule is judged, from the signatures.
    MandateChecks(SqliteDatabase* database, std::optional<qint64> creditorId, QDate collectionDate);

    // Whether the rows are looked up in a history.
    bool looksUp() const { return m_collections.has_value(); }

    // One row of the list: mandateId ("Mndt-" and the end-to-end identifier; empty for a row without one)
    // and its payment reference as written. Its warnings (the text after "Lijn N") go to warnings.
    void check(qint32 line, QByteArrayView mandateId, qint64 amountCents, QByteArrayView remittance,
        const MandateUse& use, std::vector<std::pair<qint32, QString>>& warnings);
    // The rows checked count no more: the list is read again.
    void forgetRows();
    // "Opgelet: deze lijst werd al geïnd: …" when the rows checked were collected already; none otherwise.
    std::optional<QString> collectedBefore() const;

private:
    struct RecordedFile
    {
        QDate collectionDate;
        QDate writtenOn;
        QString path;
        qint64 count;
        qint64 totalCents;
    };

    std::unordered_map<qint64, RecordedFile> m_files; // by run
    std::optional<qint64> m_creditorId;
    QDate m_lapsedBefore;
    QByteArray m_windowStart; // ISO dates: 45 days either side of the collection date
    QByteArray m_windowEnd;
    std::optional<SqliteStatement> m_collections;
    std::optional<SqliteStatement> m_remittance;
    std::unordered_map<qint64, qint64> m_matches; // rows of the list found in each file
    qint64 m_rows = 0;
};
