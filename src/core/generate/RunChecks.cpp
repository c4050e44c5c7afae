/*
 * Puts a fault from the settings file, from the creditor fields or from the import counts into one
 * error box; nothing is kept between calls, so a caller may run the checks in any order once their
 * inputs exist.
 */
#include "core/generate/RunChecks.h"

#include "core/common/Prompts.h"
#include "core/generate/CreditorChecks.h"
#include "core/import/WorkbookImport.h"
#include "core/settings/SettingsKeys.h"

bool settingsFilePasses(const QString& settingsFile, Prompts& prompts)
{
    const std::optional<QString> fault = settingsFileFault(settingsFile);
    if (fault)
        prompts.errorBox(*fault);
    return !fault;
}

bool parametersPass(const TAppSettings& settings, Prompts& prompts)
{
    const QStringList faulty = faultyCreditorFields(settings);
    if (!faulty.isEmpty())
        prompts.errorBox(QStringLiteral("De parameters zijn onvolledig of foutief:\n") + faulty.join(u'\n'));
    return faulty.isEmpty();
}

bool holdsDebtors(const ImportResult& imported, Prompts& prompts)
{
    // Either count is enough: 0 and 3 pass, while 0 and 0 show the box.
    const bool holds = imported.FrstCount + imported.RcurCount > 0;
    if (!holds)
        prompts.errorBox(QStringLiteral(
            "Het Excel bestand bevat geen domicilieringen. Er werd geen XML bestand gemaakt."));
    return holds;
}
