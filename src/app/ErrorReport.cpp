#include "app/ErrorReport.h"

QString errorReportText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void showErrorReport(Prompts& prompts, const QString& message) { prompts.errorBox(errorReportText(message)); }
