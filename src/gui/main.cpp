#include "core/common/Clock.h"
#include "core/common/QtTranslation.h"
#include "core/platform/SystemCodePage.h"
#include "core/platform/WholeFile.h"
#include "gui/DialogFileChooser.h"
#include "gui/MessageBoxPrompts.h"
#include "gui/TfrmAbout.h"
#include "gui/TfrmHistory.h"
#include "gui/TfrmMain.h"
#include "gui/TfrmParameters.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installTemporaryFileCleanup();
    useSystemAnsiCodePage();
    installQtTranslation(QLocale());
    MessageBoxPrompts prompts;
    DialogFileChooser chooser;

    const SystemClock clock;
    TfrmMain frmMain(prompts, chooser, clock);
    TfrmParameters frmParameters(prompts, &frmMain);
    TfrmAbout frmAbout(&frmMain);
    frmMain.setDialogs(frmParameters, frmAbout);
    TfrmHistory frmHistory(prompts, &frmMain);
    frmMain.setHistoryWindow(frmHistory);

    frmMain.show();
    return app.exec();
}
