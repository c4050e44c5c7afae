/*
 * Wraps SQLite's C interface in objects that free their handles and turn failing result codes into
 * SqliteError. Calls whose failure matters pass their code through SqliteDatabase::check, which
 * throws with a Dutch reason. A statement is bound, stepped until it gives no more rows and reset
 * before it is bound again. A transaction rolls back in its destructor unless commit() succeeded,
 * so an exception between the two undoes the work.
 */
#include "core/history/SqliteDatabase.h"

#include "core/platform/SystemErrorReason.h"

#include <sqlite3.h>

namespace {

// The reason of a result code in the user's words; the system's own reason where SQLite failed in a call
// to the system.
QString reasonOf(int code, sqlite3* handle)
{
    // The low byte of an extended code is its primary code: 266, a failed read, gives 10,
    // SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("ze is in gebruik door een ander programma");
    case SQLITE_FULL:
        return QStringLiteral("de schijf is vol");
    case SQLITE_READONLY:
        return QStringLiteral("ze mag niet gewijzigd worden");
    case SQLITE_NOTADB:
        return QStringLiteral("het bestand is geen databank");
    case SQLITE_CORRUPT:
        return QStringLiteral("de databank is beschadigd");
    case SQLITE_NOMEM:
        return QStringLiteral("onvoldoende geheugen");
    case SQLITE_PERM:
        return QStringLiteral("geen toegang");
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
        // The handle is null when opening could not even allocate one.
        if (handle && sqlite3_system_errno(handle) != 0)
            return SystemError::ofCode(ulong(sqlite3_system_errno(handle))).reason();
        return (code & 0xff) == SQLITE_CANTOPEN
            ? QStringLiteral("het bestand kan niet geopend worden")
            : QStringLiteral("een fout bij het lezen of schrijven van de schijf");
    default:
        return QStringLiteral("SQLite-fout %1 (%2)").arg(code).arg(QString::fromUtf8(sqlite3_errstr(code)));
    }
}

// The reason is chosen with the full code, but the error carries the primary one, which isDamage()
// and other comparisons count on.
[[noreturn]] void fail(int code, sqlite3* handle) { throw SqliteError(code & 0xff, reasonOf(code, handle)); }

}

bool SqliteError::isDamage() const { return m_code == SQLITE_CORRUPT || m_code == SQLITE_NOTADB; }

SqliteDatabase::SqliteDatabase(const QByteArray& fileName, int flags)
{
    // SQLite's count of the memory in use takes a lock that every connection of the process shares at each
    // allocation, which the history's lanes, each on a thread of its own, would wait for; nothing reads it.
    static const int uncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    Q_UNUSED(uncounted);
    // Extended result codes tell a failing call to the system from the rest.
    const int result = sqlite3_open_v2(fileName.constData(), &m_handle, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (result != SQLITE_OK) {
        // The reason is read before the close, which frees the handle it comes from. A failed open
        // can still leave a handle, and the destructor does not run for a constructor that throws,
        // so it is closed here.
        const QString reason = reasonOf(m_handle ? sqlite3_extended_errcode(m_handle) : result, m_handle);
        sqlite3_close_v2(m_handle);
        throw SqliteError(result & 0xff, reason);
    }
    sqlite3_extended_result_codes(m_handle, 1);
}

// With close_v2 the connection lives on inside SQLite until its last statement is finalized, so a
// statement may be destroyed after the database object.
SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(m_handle); }

void SqliteDatabase::check(int result) const
{
    if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE)
        fail(result, m_handle);
}

void SqliteDatabase::exec(const char* sql) { check(sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr)); }

SqliteStatement SqliteDatabase::prepare(const char* sql) { return SqliteStatement(*this, sql); }

qint64 SqliteDatabase::pragmaNumber(const char* pragma)
{
    SqliteStatement statement(*this, pragma);
    return statement.step() ? statement.integer(0) : 0;
}

SqliteStatement::SqliteStatement(SqliteDatabase& database, const char* sql)
    : m_database(&database)
{
    // When this throws, SQLite has left m_statement null, so nothing is lost though the destructor
    // does not run. Only the first statement of sql is compiled.
    database.check(
        sqlite3_prepare_v3(database.handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr));
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(m_statement); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_database(other.m_database)
    , m_statement(std::exchange(other.m_statement, nullptr))
{
}

SqliteStatement& SqliteStatement::bind(int parameter, qint64 value)
{
    m_database->check(sqlite3_bind_int64(m_statement, parameter, value));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int parameter, const QString& text)
{
    // The UTF-8 bytes are a temporary that ends with this line, so they need the copying bind and
    // not bindInPlace.
    return bindUtf8(parameter, text.toUtf8());
}

SqliteStatement& SqliteStatement::bindUtf8(int parameter, QByteArrayView text)
{
    // An empty view may have no data; SQLite takes a null pointer for NULL.
    m_database->check(sqlite3_bind_text64(m_statement, parameter, text.data() ? text.data() : "",
        sqlite3_uint64(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

SqliteStatement& SqliteStatement::bindInPlace(int parameter, QByteArrayView text)
{
    m_database->check(sqlite3_bind_text64(m_statement, parameter, text.data() ? text.data() : "",
        sqlite3_uint64(text.size()), SQLITE_STATIC, SQLITE_UTF8));
    return *this;
}

SqliteStatement& SqliteStatement::bindNull(int parameter)
{
    m_database->check(sqlite3_bind_null(m_statement, parameter));
    return *this;
}

bool SqliteStatement::step()
{
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    // Read before the reset, which ends the failed statement so that it holds no lock while the
    // exception travels. check() then throws.
    const int failure = sqlite3_extended_errcode(m_database->handle());
    sqlite3_reset(m_statement);
    m_database->check(failure);
    return false;
}

void SqliteStatement::run()
{
    while (step()) { }
    reset();
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_statement);
    // sqlite3_reset alone keeps the bound values; clearing them makes a parameter that is not
    // bound for the next call NULL.
    sqlite3_clear_bindings(m_statement);
}

qint64 SqliteStatement::integer(int column) const { return sqlite3_column_int64(m_statement, column); }

QString SqliteStatement::text(int column) const
{
    const QByteArrayView bytes = utf8(column);
    return QString::fromUtf8(bytes.data(), bytes.size());
}

QByteArrayView SqliteStatement::utf8(int column) const
{
    // The text is fetched before its length, because the fetch may convert the value and the
    // length must be that of the UTF-8. A NULL column gives an empty view, which only isNull()
    // tells from an empty text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return { text, sqlite3_column_bytes(m_statement, column) };
}

bool SqliteStatement::isNull(int column) const
{
    // To be asked before the column is read as another type, since SQLite leaves the type
    // undefined after a conversion.
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

SqliteTransaction::SqliteTransaction(SqliteDatabase& database, Kind kind)
    : m_database(database)
{
    // If BEGIN throws, for instance because a transaction is open already, the destructor does not
    // run and that other transaction is left alone.
    m_database.exec(kind == Kind::Immediate ? "BEGIN IMMEDIATE" : "BEGIN");
}

SqliteTransaction::~SqliteTransaction()
{
    // Calls SQLite directly, since exec() could throw out of a destructor. The result is ignored:
    // after some errors SQLite has rolled back by itself.
    if (m_open)
        sqlite3_exec(m_database.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::commit()
{
    m_database.exec("COMMIT");
    // Reached only when COMMIT succeeded; after a failed one the destructor still rolls back.
    m_open = false;
}
