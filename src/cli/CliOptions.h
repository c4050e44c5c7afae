#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// What zelvora-cli was asked to do.
struct CliOptions
{
    bool help = false;
    bool version = false;
    bool check = false;
    bool overwrite = false;
    bool again = false; // write a list the history finds collected already
    bool history = false; // list the history's files
    QString historyRemove; // the MsgId of a file to take out of the history
    QString workbook;
    QString output;
    QString settings; // empty: beside the program, else the user's configuration folder
    QDate date; // null: the proposed collection date
    QString xmlVersie; // empty: the version of the settings
};

// The two forms of a call, printed after a usage error.
extern const QString cliUsage;
// The forms, every option with its meaning, the exit statuses and an example: -h and --help.
extern const QString cliHelp;

// The options of the command line (arguments without the program name). Throws CliUsageError, whose reason is
// Dutch.
CliOptions parseCliOptions(const QStringList& arguments);

struct CliUsageError
{
    QString reason;
};
