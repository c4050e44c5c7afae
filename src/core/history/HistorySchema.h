#pragma once

#include <QtGlobal>

class SqliteDatabase;

// The tables of the collection history, by version (PRAGMA user_version); each version's step brings a file
// of the version before it to this one, in a transaction of its own.
//
//   creditors     one row per creditor identifier the history has seen
//   runs          one row per file: 'pending' while its run is under way (its transactions are kept as the
//                 list is read), 'recorded' once the file is published; the stamp of its MsgId, the file's path,
//                 size and SHA-256, the version, the collection date, the creditor's name, the counts and
//                 totals per sequence type, the workbook
//   transactions  one row per direct debit of a run, by run and workbook row; the mandate index finds a
//                 creditor's mandate's collections, newest first, without reading the rows themselves
namespace HistorySchema {

inline constexpr int version = 1;
// PRAGMA application_id: "ZELV", which tells a history of Zelvora from another database.
inline constexpr qint32 applicationId = 0x5A454C56;

// Brings the file to version, or makes the tables in a new one. The file's version must not be newer.
void bringUpToDate(SqliteDatabase& database);

}
