#include "cli/CliHistory.h"

#include "cli/CliConsole.h"
#include "cli/CliOptions.h"
#include "core/history/HistoryFile.h"
#include "core/history/HistoryRecords.h"
#include "core/sepa/Amounts.h"

#include <QDir>
#include <QStringList>

namespace {

// One line a file, for scripts: the fields apart by tabs, dates in ISO form.
void listFiles(HistoryRecords& records)
{
    for (const RecordedFile& file : records.files()) {
        printLine(stdout,
            QStringList { file.msgId, file.createdAt, file.collectionDate.toString(Qt::ISODate),
                file.messageVersion, QString::number(file.count), formatCents(file.totalCents), file.path }
                .join(u'\t'));
    }
}

void noSuchFile(const QString& historyFile, const QString& msgId)
{
    printLine(stderr,
        QStringLiteral("De historiek %1 heeft geen bestand met MsgId %2.")
            .arg(QDir::toNativeSeparators(historyFile), msgId));
}

bool removeFile(HistoryRecords& records, const QString& msgId, const QString& historyFile)
{
    const std::optional<RecordedFile> file = records.fileWithMessageId(msgId);
    if (!file) {
        noSuchFile(historyFile, msgId);
        return false;
    }
    records.remove(file->id);
    printLine(stdout,
        QStringLiteral("Bestand %1 (%2) werd uit de historiek verwijderd; het XML-bestand blijft staan.")
            .arg(file->path, msgId));
    return true;
}

}

int runHistoryCommand(const CliOptions& options, const QString& historyFile)
{
    // Nothing is made, moved or brought up to date: a history that is not there has no files.
    OpenedHistory opened = openHistory({ historyFile, false, {}, {} });
    for (const QString& note : opened.notes)
        printLine(stderr, note);
    if (!opened.database) {
        if (options.history && opened.notes.isEmpty())
            return 0;
        if (opened.notes.isEmpty())
            noSuchFile(historyFile, options.historyRemove);
        return 1;
    }
    try {
        HistoryRecords records(*opened.database);
        if (options.history) {
            listFiles(records);
            return 0;
        }
        return removeFile(records, options.historyRemove, historyFile) ? 0 : 1;
    } catch (const SqliteError& error) {
        printLine(stderr,
            historyNote(historyFile, QStringLiteral("kan niet gelezen worden: %1.").arg(error.reason())));
        return 1;
    }
}
