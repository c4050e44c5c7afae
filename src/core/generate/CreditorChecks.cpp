#include "core/generate/CreditorChecks.h"

#include "core/document/CreditorValues.h"
#include "core/sepa/BankChecks.h"
#include "core/sepa/Bic.h"
#include "core/sepa/Countries.h"
#include "core/sepa/Iban.h"
#include "core/sepa/MessageVersion.h"
#include "core/sepa/TextLimits.h"
#include "core/settings/AppSettings.h"
#include "core/settings/SettingsKeys.h"

QStringList faultyCreditorFields(const TAppSettings& settings)
{
    const CreditorValues written = creditorValues(settings);
    QStringList faulty;
    // A field that still holds its built-in placeholder is faulty whatever its rules say of that text.
    const auto check = [&](bool passes, QString TAppSettings::*field, const char* caption) {
        if (!passes || holdsPlaceholder(settings, field))
            faulty << QString::fromUtf8(caption);
    };
    using T = TAppSettings;
    // The identifiers of the message begin with the name's letters and digits.
    check(!written.namePrefix.isEmpty() && fitsLength(written.initiatingPartyName, TextLimits::name),
        &T::InitgPty_Nm, "Naam van de schuldeiser");
    check(isValidEnterpriseNumber(written.enterpriseNumber, settings.Cdtr_PstlAdr_Ctry), &T::InitgPty_Id,
        "Ondernemingsnummer");
    check(fitsLength(written.addressLine1, TextLimits::addressLine), &T::Cdtr_PstlAdr_AdrLine1,
        "Straat + huisnummer");
    check(fitsLength(written.addressLine2, TextLimits::addressLine), &T::Cdtr_PstlAdr_AdrLine2,
        "Postcode + Gemeente");
    const std::optional<MessageVersion> version = messageVersionNamed(settings.XMLVersie);
    if (version && traitsOf(*version).addressForm == AddressForm::TownAndPostcode) {
        for (const QString& fault : townAndPostcodeFaults(written.addressLine1, written.addressLine2))
            faulty << QStringLiteral("Postcode + Gemeente: ") + fault;
    }
    check(isCountryCode(written.country), &T::Cdtr_PstlAdr_Ctry, "Landcode");
    check(ibanFault(written.iban) == IbanFault::None, &T::CdtrAcct_Id_IBAN, "IBAN");
    check(written.bic.isEmpty() || isValidBic(written.bic), &T::CdtrAgt_FinInstnId_BIC, "BIC");
    check(isValidCreditorIdentifier(settings.CdtrSchmeId_Id_PrvtId_Othr_Id),
        &T::CdtrSchmeId_Id_PrvtId_Othr_Id, "Schuldeisersidentificatie");
    check(version.has_value(), &T::XMLVersie, "XML-versie");
    return faulty;
}
