#include "core/sepa/MessageVersion.h"

#include "core/common/ZelvoraError.h"

QString messageVersionName(MessageVersion version) { return traitsOf(version).name.toString(); }

std::optional<MessageVersion> messageVersionNamed(QStringView name)
{
    for (const MessageVersionTraits& traits : messageVersions) {
        if (name == traits.name)
            return traits.version;
    }
    return std::nullopt;
}

MessageVersion messageVersionOf(QStringView name)
{
    const std::optional<MessageVersion> version = messageVersionNamed(name);
    if (!version) {
        throw ZelvoraError(
            QStringLiteral("Geen XML-versie: %1.\nKies %2.").arg(name.toString(), messageVersionChoice()));
    }
    return *version;
}

QStringList messageVersionNames()
{
    QStringList names;
    for (const MessageVersionTraits& traits : messageVersions)
        names.append(traits.name.toString());
    return names;
}

QString messageVersionChoice()
{
    QStringList names = messageVersionNames();
    const QString last = names.takeLast();
    return names.isEmpty() ? last : names.join(u", ") + QStringLiteral(" of ") + last;
}
