#pragma once

#include <QtGlobal>

// How far a long run has come, for a status bar or a terminal line: the import counts the rows it has read,
// the assembly the transactions it has written. Called often; a receiver shows what it wants to.
class Progress
{
public:
    enum class Stage { RowsRead, TransactionsWritten };

    virtual ~Progress() = default;
    virtual void report(Stage stage, qint64 done) = 0;
};
