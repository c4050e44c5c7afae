#include "support/RecordingLog.h"

RecordingLog::RecordingLog(QStringList initialLines)
    : lines(std::move(initialLines))
{
}

void RecordingLog::clear()
{
    lines.clear();
    ++clearCount;
}

void RecordingLog::append(const QString& line) { lines.append(line); }
