#pragma once

#include "core/common/AnalysisLog.h"

class QPlainTextEdit;

// The analysis log written into the main window's memo, one paragraph per line.
class MemoLog : public AnalysisLog
{
public:
    explicit MemoLog(QPlainTextEdit& memo);
    void clear() override;
    void append(const QString& line) override;

private:
    QPlainTextEdit& m_memo;
};
