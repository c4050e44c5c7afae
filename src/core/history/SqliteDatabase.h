#pragma once

#include "core/common/ZelvoraError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

struct sqlite3;
struct sqlite3_stmt;

// A failure of SQLite: its result code, and the reason in Dutch words as its message.
class SqliteError : public ZelvoraError
{
public:
    SqliteError(int code, QString reason)
        : ZelvoraError(std::move(reason))
        , m_code(code)
    {
    }
    // The primary result code (SQLITE_BUSY, SQLITE_CORRUPT, ...).
    int code() const { return m_code; }
    const QString& reason() const { return message(); }
    // The file is no database of SQLite, or a damaged one.
    bool isDamage() const;

private:
    int m_code;
};

class SqliteStatement;

// One connection to a database file of SQLite, used by one thread at a time. Every statement with a value
// from outside is prepared with parameters (SqliteStatement); exec takes the program's own fixed text.
class SqliteDatabase
{
public:
    // flags: SQLITE_OPEN_READWRITE, with SQLITE_OPEN_CREATE to make a missing file. The name as
    // libraryFileName gives it. Throws SqliteError.
    SqliteDatabase(const QByteArray& fileName, int flags);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void exec(const char* sql);
    SqliteStatement prepare(const char* sql);
    // The value of a pragma that gives one whole number, such as user_version.
    qint64 pragmaNumber(const char* pragma);

    // Throws SqliteError for result, unless it is SQLITE_OK, SQLITE_ROW or SQLITE_DONE.
    void check(int result) const;
    sqlite3* handle() const { return m_handle; }

private:
    sqlite3* m_handle = nullptr;
};

// A prepared statement; its parameters are numbered from 1, its columns from 0. Texts are UTF-8.
class SqliteStatement
{
public:
    SqliteStatement(SqliteDatabase& database, const char* sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement& operator=(SqliteStatement&&) = delete;

    // Each returns the statement, so that the parameters of a call line up.
    SqliteStatement& bind(int parameter, qint64 value);
    SqliteStatement& bind(int parameter, const QString& text);
    // Bytes of UTF-8 (or ASCII), copied by SQLite.
    SqliteStatement& bindUtf8(int parameter, QByteArrayView text);
    // The same, read where they are: they must stay there until the statement is reset.
    SqliteStatement& bindInPlace(int parameter, QByteArrayView text);
    SqliteStatement& bindNull(int parameter);

    // True when it gives a row; false when it is done.
    bool step();
    // Steps a statement that gives no row, then makes it ready for the next call.
    void run();
    // Ready to be stepped again from the start, its parameters cleared.
    void reset();

    qint64 integer(int column) const;
    QString text(int column) const;
    // The bytes of a text column, valid until the next step or reset.
    QByteArrayView utf8(int column) const;
    bool isNull(int column) const;

private:
    SqliteDatabase* m_database;
    sqlite3_stmt* m_statement = nullptr;
};

// A transaction of the connection, rolled back unless committed. Immediate: it takes the write lock at once,
// waiting for another writer as long as the connection's busy timeout allows.
class SqliteTransaction
{
public:
    enum class Kind { Read, Immediate };
    SqliteTransaction(SqliteDatabase& database, Kind kind);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void commit();

private:
    SqliteDatabase& m_database;
    bool m_open = true;
};
