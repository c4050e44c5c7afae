#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// What zelvora-cli was asked to do.
struct CliOptions
{
    bool help = false;
    bool check = false;
    bool overwrite = false;
    QString workbook;
    QString output;
    QString settings; // empty: the settings file beside the program
    QDate date; // null: today plus seven days
    QString xmlVersie; // empty: the version of the settings
};

extern const QString cliUsage;

// The options of the command line (arguments without the program name). Throws CliUsageError.
CliOptions parseCliOptions(const QStringList& arguments);

struct CliUsageError
{
    QString reason;
};
