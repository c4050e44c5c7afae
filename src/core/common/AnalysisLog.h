#pragma once

#include <QString>

// The analysis log shown beside the debtor grid.
class AnalysisLog
{
public:
    virtual ~AnalysisLog() = default;
    virtual void clear() = 0;
    virtual void append(const QString& line) = 0;
};
