#include "core/document/MessageVersion.h"

#include "core/common/ZelvoraError.h"
#include "core/settings/AppSettings.h"

QString messageVersionName(MessageVersion version)
{
    return version == MessageVersion::Pain00800108 ? QStringLiteral("pain.008.001.08")
                                                   : QStringLiteral("pain.008.001.02");
}

std::optional<MessageVersion> messageVersionNamed(QStringView name)
{
    for (const MessageVersion version : { MessageVersion::Pain00800102, MessageVersion::Pain00800108 }) {
        if (name == messageVersionName(version))
            return version;
    }
    return std::nullopt;
}

MessageVersion chosenMessageVersion(const TAppSettings& settings)
{
    const std::optional<MessageVersion> version = messageVersionNamed(settings.XMLVersie);
    if (!version)
        throw ZelvoraError(QStringLiteral("Onbekende XML-versie: ") + settings.XMLVersie);
    return *version;
}
