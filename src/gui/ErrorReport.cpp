#include "gui/ErrorReport.h"

#include "core/common/GeneralErrorReport.h"

void showErrorReport(Prompts& prompts, const QString& message)
{
    prompts.errorBox(generalErrorReportText(message));
}
