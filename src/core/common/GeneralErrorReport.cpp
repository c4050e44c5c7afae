#include "core/common/GeneralErrorReport.h"

QString generalErrorReportText(const QString& message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}
