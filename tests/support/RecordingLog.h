#pragma once

#include "core/common/AnalysisLog.h"

#include <QStringList>

// An analysis log for tests: keeps the lines since the last clear and counts the clears.
class RecordingLog : public AnalysisLog
{
public:
    RecordingLog() = default;
    // Starts with lines, as a log that an earlier run left behind.
    explicit RecordingLog(QStringList initialLines);

    void clear() override;
    void append(const QString& line) override;

    QStringList lines;
    int clearCount = 0;
};
