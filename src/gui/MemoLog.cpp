#include "gui/MemoLog.h"

#include <QPlainTextEdit>

MemoLog::MemoLog(QPlainTextEdit& memo)
    : m_memo(memo)
{
}

void MemoLog::clear() { m_memo.clear(); }

void MemoLog::append(const QString& line) { m_memo.appendPlainText(line); }
