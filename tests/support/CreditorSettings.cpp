#include "support/CreditorSettings.h"

#include "support/DebtorRecords.h"

TAppSettings creditorSettings()
{
    TAppSettings settings = debtorLayout();
    settings.InitgPty_Nm = QStringLiteral("De Vries Sport vzw");
    settings.InitgPty_Id = QStringLiteral("0123456749");
    settings.Cdtr_Nm = settings.InitgPty_Nm;
    settings.Cdtr_PstlAdr_Ctry = QStringLiteral("BE");
    settings.Cdtr_PstlAdr_AdrLine1 = QStringLiteral("Kerkstraat 12");
    settings.Cdtr_PstlAdr_AdrLine2 = QStringLiteral("9000 Gent");
    settings.CdtrAcct_Id_IBAN = QStringLiteral("BE68539007547034");
    settings.CdtrAgt_FinInstnId_BIC = QStringLiteral("GEBABEBB");
    settings.CdtrSchmeId_Id_PrvtId_Othr_Id = QStringLiteral("BE81ZZZ0123456749");
    return settings;
}
