#include "app/DialogFileChooser.h"
#include "app/MessageBoxPrompts.h"
#include "app/TfrmAbout.h"
#include "app/TfrmMain.h"
#include "settings/TfrmParameters.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    MessageBoxPrompts prompts;
    DialogFileChooser chooser;

    TfrmMain frmMain(prompts, chooser);
    TfrmParameters frmParameters(prompts, &frmMain);
    TfrmAbout frmAbout(&frmMain);
    frmMain.setDialogs(frmParameters, frmAbout);

    frmMain.show();
    return app.exec();
}
