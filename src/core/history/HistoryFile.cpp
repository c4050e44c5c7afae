#include "core/history/HistoryFile.h"

#include "core/history/HistorySchema.h"
#include "core/platform/FileMoves.h"
#include "core/platform/FileNames.h"
#include "core/platform/SystemErrorReason.h"
#include "core/platform/UpdateLock.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace {

// A few seconds for another run's write to end; then the run goes on without the history.
constexpr int busyTimeoutMs = 3000;

std::unique_ptr<SqliteDatabase> openDatabase(const QString& path, bool create)
{
    auto database = std::make_unique<SqliteDatabase>(
        libraryFileName(path), SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0));
    sqlite3_busy_timeout(database->handle(), busyTimeoutMs);
    // The last connection does not fold the log into the file when it closes: a damaged file is never
    // written, and a run folds it itself when it is done (HistorySession).
    sqlite3_db_config(database->handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return database;
}

// What an existing file holds, judged in one reading of it, so that a history another run is making is
// seen before or after, never half made.
struct Judgement
{
    bool empty = false; // no table at all: a file made and not yet filled
    std::optional<QString> damage; // what makes it no history this program may use
};

std::optional<QString> quickCheckFaultOf(SqliteDatabase& database)
{
    SqliteStatement check = database.prepare("PRAGMA quick_check");
    if (!check.step() || check.text(0) != u"ok")
        return QStringLiteral("PRAGMA quick_check vindt fouten");
    return std::nullopt;
}

Judgement judge(SqliteDatabase& database, bool quickCheck)
{
    const SqliteTransaction reading(database, SqliteTransaction::Kind::Read);
    const qint64 application = database.pragmaNumber("PRAGMA application_id");
    const qint64 version = database.pragmaNumber("PRAGMA user_version");
    const qint64 tables = database.pragmaNumber("SELECT count(*) FROM sqlite_schema");
    if (application == 0 && version == 0 && tables == 0)
        return { true, std::nullopt };
    if (application != HistorySchema::applicationId)
        return { false, QStringLiteral("het is geen historiek van Zelvora") };
    if (version > HistorySchema::version)
        return { false, QStringLiteral("ze werd gemaakt door een nieuwere versie van Zelvora") };
    if (version < 0)
        return { false, QStringLiteral("haar versienummer is ongeldig") };
    return { false, quickCheck ? quickCheckFaultOf(database) : std::nullopt };
}

// The write-ahead log and its index, which belong to the file whose name they extend.
constexpr std::array<const char*, 2> companions { "-wal", "-shm" };

bool nameTaken(const QString& name) { return QFileInfo::exists(name) || QFileInfo(name).isSymLink(); }

// A name beside the file that no file has yet, nor a log of one: "<name>.beschadigd-<date>", then "-2", "-3",
// ...
QString asideName(const QString& path, QDate today)
{
    const QString base = path + QStringLiteral(".beschadigd-") + today.toString(u"yyyy-MM-dd");
    const auto taken = [](const QString& name) {
        return nameTaken(name)
            || std::any_of(companions.begin(), companions.end(),
                [&](const char* companion) { return nameTaken(name + QLatin1StringView(companion)); });
    };
    QString name = base;
    for (int next = 2; taken(name); ++next)
        name = base + u'-' + QString::number(next);
    return name;
}

// The damaged file under a name of its own, its write-ahead log and index with it; why not, when it fails.
// A log that cannot follow the file takes it back: a new history beside the old log would lose the log.
std::optional<QString> moveAside(const QString& path, const QString& aside)
{
    if (const std::optional<SystemError> failure = moveWithoutReplacing(path, aside))
        return failure->reason();
    std::vector<const char*> moved;
    for (const char* companion : companions) {
        const QString from = path + QLatin1StringView(companion);
        if (!QFileInfo::exists(from))
            continue;
        if (const std::optional<SystemError> failure
            = moveWithoutReplacing(from, aside + QLatin1StringView(companion))) {
            for (const char* back : moved)
                moveWithoutReplacing(aside + QLatin1StringView(back), path + QLatin1StringView(back));
            moveWithoutReplacing(aside, path);
            return failure->reason();
        }
        moved.push_back(companion);
    }
    return std::nullopt;
}

// Makes a new or sound file ready: the write-ahead log, foreign keys, the tables of this version. A file the
// user may only read is read as it is.
void prepare(SqliteDatabase& database, bool records)
{
    database.exec("PRAGMA foreign_keys = ON");
    if (!records || sqlite3_db_readonly(database.handle(), "main") == 1)
        return;
    // Before the log, which makes the first page: a new file's pages hold four times SQLite's default, so
    // that the run's reads and writes of the history, and the quick check's, take a quarter of the calls.
    // A file that has pages keeps their size.
    database.exec("PRAGMA page_size = 16384");
    database.exec("PRAGMA journal_mode = WAL");
    // A run's list is kept in many commits, which need not reach the disk one by one: the record of the
    // file, which makes them count, does (PendingRun::record) and takes them with it.
    database.exec("PRAGMA synchronous = NORMAL");
    // Its own pending rows are folded into the file once a run is done with them, not at each commit.
    database.exec("PRAGMA wal_autocheckpoint = 0");
    if (database.pragmaNumber("PRAGMA user_version") < HistorySchema::version)
        HistorySchema::bringUpToDate(database);
}

QString damagedNote(const QString& path, const QString& reason, const QString& outcome)
{
    return historyNote(path, QStringLiteral("is beschadigd (%1); %2").arg(reason, outcome));
}

QString unusedOutcome(bool records)
{
    return records ? QStringLiteral("deze lijst werd er niet mee vergeleken en het bestand wordt er niet in "
                                    "bewaard.")
                   : QStringLiteral("deze lijst werd er niet mee vergeleken.");
}

}

QString historyNote(const QString& path, const QString& what)
{
    return QStringLiteral("Opgelet: de historiek %1 %2").arg(QDir::toNativeSeparators(path), what);
}

namespace {

OpenedHistory openInTurn(const HistoryOpening& opening);

// The damaged history under a name of its own, and a new one, the turn taken.
OpenedHistory moveAsideAndStartAnew(const HistoryOpening& opening, const QString& damage)
{
    const QString& path = opening.path;
    const QString aside = asideName(path, opening.today);
    if (const std::optional<QString> failure = moveAside(path, aside)) {
        OpenedHistory kept;
        kept.unusable = QStringLiteral("ze is beschadigd (%1)").arg(damage);
        kept.notes << damagedNote(path, damage,
            QStringLiteral("ze kon niet verplaatst worden (%1): %2").arg(*failure, unusedOutcome(true)));
        return kept;
    }
    // Moved away, it is no longer there: a new one is made.
    OpenedHistory started = openInTurn(opening);
    started.notes.prepend(damagedNote(path, damage,
        QStringLiteral("ze werd verplaatst naar %1 en een nieuwe historiek werd begonnen.")
            .arg(QDir::toNativeSeparators(aside))));
    return started;
}

// openHistory, the turn taken.
OpenedHistory openInTurn(const HistoryOpening& opening)
{
    OpenedHistory opened;
    const QString& path = opening.path;
    const auto unusable = [&](const QString& reason) {
        opened.unusable = reason;
        opened.notes << historyNote(path,
            QStringLiteral("kan niet gebruikt worden: %1; %2").arg(reason, unusedOutcome(opening.records)));
        return std::move(opened);
    };
    if (!isFaithfulFileName(path))
        return unusable(QStringLiteral("de naam is geen geldige tekst"));
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return unusable(notARegularFileReason());
    for (const QString& other : opening.otherFiles) {
        if (!other.isEmpty() && nameTheSameFile(path, other))
            return unusable(QStringLiteral("het is de werkmap, het XML-bestand of het instellingenbestand"));
    }
    const bool existed = info.exists();
    if (!existed && !opening.records)
        return opened;
    std::optional<QString> damage;
    try {
        std::unique_ptr<SqliteDatabase> database = openDatabase(path, opening.records);
        const Judgement judgement
            = existed ? judge(*database, !opening.quickCheckLater) : Judgement { true, std::nullopt };
        // Nothing to read yet: as if it were not there.
        if (judgement.empty && !opening.records)
            return opened;
        damage = judgement.damage;
        if (!damage) {
            prepare(*database, opening.records);
            opened.database = std::move(database);
            opened.heldHistory = !judgement.empty;
            return opened;
        }
    } catch (const SqliteError& error) {
        // SQLite tries again to read a file it could not make, and keeps the reason of that.
        if (!existed && error.code() == SQLITE_CANTOPEN && !QFileInfo(info.absolutePath()).isWritable())
            return unusable(SystemError::ofErrno(EACCES).reason());
        if (!error.isDamage())
            return unusable(error.reason());
        damage = error.reason();
    }
    if (!opening.records) {
        opened.unusable = QStringLiteral("ze is beschadigd (%1)").arg(*damage);
        opened.notes << damagedNote(path, *damage, unusedOutcome(false));
        return opened;
    }
    return moveAsideAndStartAnew(opening, *damage);
}

}

namespace {

// Runs that record take turns at judging, making and moving the file, so that none takes the file another is
// making for a damaged one, or moves aside the new one another has just begun.
void takeTurn(const HistoryOpening& opening, std::optional<UpdateLock>& turn)
{
    if (opening.records && isFaithfulFileName(opening.path)) {
        QDir().mkpath(QFileInfo(opening.path).absolutePath()); // a failure shows as the file is made
        turn.emplace(opening.path);
    }
}

}

OpenedHistory openHistory(const HistoryOpening& opening)
{
    std::optional<UpdateLock> turn;
    takeTurn(opening, turn);
    return openInTurn(opening);
}

QuickCheck quickCheck(const QString& path)
{
    try {
        std::unique_ptr<SqliteDatabase> database = openDatabase(path, false);
        const std::optional<QString> fault = quickCheckFaultOf(*database);
        return { fault ? QuickCheck::Verdict::Damaged : QuickCheck::Verdict::Sound,
            fault.value_or(QString()) };
    } catch (const SqliteError& error) {
        return { error.isDamage() ? QuickCheck::Verdict::Damaged : QuickCheck::Verdict::Unjudged,
            error.reason() };
    }
}

OpenedHistory startAnew(const HistoryOpening& opening, const QString& damage)
{
    std::optional<UpdateLock> turn;
    takeTurn(opening, turn);
    return moveAsideAndStartAnew(opening, damage);
}

std::unique_ptr<SqliteDatabase> connectToHistory(const QString& path) { return openDatabase(path, false); }
