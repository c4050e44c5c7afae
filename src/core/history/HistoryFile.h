#pragma once

#include "core/history/SqliteDatabase.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// How a run opens the collection history.
struct HistoryOpening
{
    QString path;
    // A run that records its file: a missing history is made, a damaged one moved aside and started anew.
    // Otherwise (a check, a listing) nothing is made, moved or changed.
    bool records = false;
    // The workbook, the output and the settings file, which the history may not be, also through a link.
    QStringList otherFiles;
    QDate today; // names a damaged file moved aside
    // PRAGMA quick_check, which reads the whole file, is left to the caller (quickCheck), who writes nothing
    // it cannot take back until it has its verdict.
    bool quickCheckLater = false;
};

// The history as opened.
struct OpenedHistory
{
    // None when it cannot be used, or is not there and not made.
    std::unique_ptr<SqliteDatabase> database;
    // What the user should know of it, for the log: "Opgelet: de historiek …".
    QStringList notes;
    // Why it cannot be used, when it cannot: what a run that records tells as the reason its file is not.
    QString unusable;
    // It held a history before (not made now): what PRAGMA quick_check must judge, when it was left.
    bool heldHistory = false;
};

// Opens the history file, as SQLite takes its name (bytes on Linux, UTF-8 on Windows), never waiting on what
// is no regular file. An existing file is judged before anything is written into it: a file that is no
// database, no history of Zelvora, of a newer version than this program knows or that PRAGMA quick_check
// finds damaged is never written: a run that records moves it aside ("<name>.beschadigd-<date>", its
// write-ahead log with it) and starts a new history. Runs that record take turns at this (the update lock of
// the file, platform/UpdateLock.h). Another run that holds the history is waited for a few seconds.
// Write-ahead log, foreign keys on, the tables brought up to date for a run that records.
OpenedHistory openHistory(const HistoryOpening& opening);

// What PRAGMA quick_check finds of the history at path, on a connection of its own: sound, damaged, or not
// judged (it could not be read); with the reason for either of the last.
struct QuickCheck
{
    enum class Verdict { Sound, Damaged, Unjudged };
    Verdict verdict;
    QString reason;
};
QuickCheck quickCheck(const QString& path);

// For a run that records, once quickCheck has found the history it opened damaged (and every connection
// to it is closed): moves it aside and starts a new one, as openHistory does.
OpenedHistory startAnew(const HistoryOpening& opening, const QString& damage);

// Another connection to a history that openHistory has opened and judged: for the lane that checks a list.
std::unique_ptr<SqliteDatabase> connectToHistory(const QString& path);

// The start of a note on a history that could not be used or could no longer be written: "Opgelet: de
// historiek <path> …".
QString historyNote(const QString& path, const QString& what);
