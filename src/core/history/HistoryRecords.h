#pragma once

#include "core/history/SqliteDatabase.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>

// A file the history recorded, as the history window and the command-line tool list it.
struct RecordedFile
{
    qint64 id = 0;
    QString msgId;
    QString createdAt; // CreDtTm: local time, "2027-01-11T10:15:00"
    QDate collectionDate;
    QString path;
    QString messageVersion;
    qint64 count = 0;
    qint64 totalCents = 0;
    QString creditorName;
    QString workbookPath;
};

// A transaction of a recorded file.
struct RecordedTransaction
{
    qint32 line = 0;
    QString customerNumber;
    QString mandateId;
    QString name;
    QString iban;
    qint64 amountCents = 0;
    QString sequenceType;
    QString dom80;
    QDate signature;
    QString remittance;
};

// The recorded files of a history, to look through and to take a file out of that never went to the bank;
// runs under way are not among them. A search finds the files, and their transactions, with a customer
// number, a name or an IBAN that holds the text searched (blanks and capitals in an IBAN aside, a name as
// the document spells it). Throws SqliteError.
class HistoryRecords
{
public:
    explicit HistoryRecords(SqliteDatabase& database);

    // Newest first.
    QList<RecordedFile> files(const QString& search = {});
    // Those of file, in the list's order, from the row after afterLine on, at most count of them.
    QList<RecordedTransaction> transactions(qint64 file, const QString& search, qint32 afterLine, int count);
    std::optional<RecordedFile> fileWithMessageId(const QString& msgId);
    // The record of the file and its transactions; the XML file itself stays.
    void remove(qint64 file);

private:
    SqliteDatabase& m_database;
};
