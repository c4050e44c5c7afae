#include "app/ErrorReport.h"

#include "common/GeneralErrorReport.h"

void showErrorReport(Prompts& prompts, const QString& message)
{
    prompts.errorBox(generalErrorReportText(message));
}
