#include "core/generate/CreditorChecks.h"

#include "core/document/CreditorValues.h"
#include "core/sepa/BankChecks.h"
#include "core/sepa/Bic.h"
#include "core/sepa/Countries.h"
#include "core/sepa/Iban.h"
#include "core/sepa/MessageVersion.h"
#include "core/sepa/TextLimits.h"
#include "core/settings/AppSettings.h"

QStringList faultyCreditorFields(const TAppSettings& settings)
{
    const CreditorValues written = creditorValues(settings);
    QStringList faulty;
    const auto check = [&faulty](bool passes, const char* caption) {
        if (!passes)
            faulty << QString::fromUtf8(caption);
    };
    // The identifiers of the message begin with the name's letters and digits.
    check(!written.namePrefix.isEmpty() && fitsLength(written.initiatingPartyName, TextLimits::name),
        "Naam van de schuldeiser");
    check(
        isValidEnterpriseNumber(written.enterpriseNumber, settings.Cdtr_PstlAdr_Ctry), "Ondernemingsnummer");
    check(fitsLength(written.addressLine1, TextLimits::addressLine), "Straat + huisnummer");
    check(fitsLength(written.addressLine2, TextLimits::addressLine), "Postcode + Gemeente");
    const std::optional<MessageVersion> version = messageVersionNamed(settings.XMLVersie);
    if (version && traitsOf(*version).addressForm == AddressForm::TownAndPostcode) {
        for (const QString& fault : townAndPostcodeFaults(written.addressLine1, written.addressLine2))
            faulty << QStringLiteral("Postcode + Gemeente: ") + fault;
    }
    check(isCountryCode(written.country), "Landcode");
    check(ibanFault(written.iban) == IbanFault::None, "IBAN");
    check(written.bic.isEmpty() || isValidBic(written.bic), "BIC");
    check(isValidCreditorIdentifier(settings.CdtrSchmeId_Id_PrvtId_Othr_Id), "Schuldeisersidentificatie");
    check(version.has_value(), "XML-versie");
    return faulty;
}
