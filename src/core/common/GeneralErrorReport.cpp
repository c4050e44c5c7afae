#include "core/common/GeneralErrorReport.h"

#include "core/common/ZelvoraError.h"

#include <new>

QString generalErrorReportText(const QString& message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

QString errorMessage(const std::exception& error)
{
    if (const auto* ours = dynamic_cast<const ZelvoraError*>(&error))
        return ours->message();
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QStringLiteral("Onvoldoende geheugen: de opdracht werd afgebroken");
    return QString::fromLocal8Bit(error.what());
}
