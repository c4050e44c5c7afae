#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>

// The versions of the direct-debit message Zelvora writes, by the rows of messageVersions below. The 2009
// version is what the program always wrote; the 2019 version carries the town and the postcode of an
// address in fields of their own.
enum class MessageVersion { Pain00800102, Pain00800108 };

// How a version writes a postal address: the country and up to two free lines; or the postcode (when there
// is one) and the town of the second line in fields of their own, the country and the first line as a free
// one.
enum class AddressForm { FreeLines, TownAndPostcode };

// All that sets a version apart, as the program asks it. Its templates are in document/versions/.
struct MessageVersionTraits
{
    MessageVersion version;
    QStringView name; // as the settings and the command line give it
    QStringView namespaceUri; // of the Document element
    QStringView schemaFile; // the official schema's file name
    QStringView bicElement; // of an agent's BIC, within FinInstnId
    AddressForm addressForm;
};

// Every version, in the order the parameters dialog and the command-line help offer them. A new version is
// a row here, its name in MessageVersion and its templates.
inline constexpr std::array messageVersions {
    MessageVersionTraits { MessageVersion::Pain00800102, u"pain.008.001.02",
        u"urn:iso:std:iso:20022:tech:xsd:pain.008.001.02", u"pain.008.001.02.xsd", u"BIC",
        AddressForm::FreeLines },
    MessageVersionTraits { MessageVersion::Pain00800108, u"pain.008.001.08",
        u"urn:iso:std:iso:20022:tech:xsd:pain.008.001.08", u"pain.008.001.08.xsd", u"BICFI",
        AddressForm::TownAndPostcode },
};

static_assert(
    [] {
        for (size_t i = 0; i < messageVersions.size(); ++i) {
            if (size_t(messageVersions[i].version) != i)
                return false;
        }
        return true;
    }(),
    "each version stands at the place of its name");

constexpr const MessageVersionTraits& traitsOf(MessageVersion version)
{
    return messageVersions[size_t(version)];
}

QString messageVersionName(MessageVersion version);

// The version of that name; none for any other text.
std::optional<MessageVersion> messageVersionNamed(QStringView name);

// The version of that name. Throws ZelvoraError for any other text, naming it and the versions there are.
MessageVersion messageVersionOf(QStringView name);

// The names of every version, in the table's order.
QStringList messageVersionNames();

// The names as a choice between them: "pain.008.001.02 of pain.008.001.08".
QString messageVersionChoice();
