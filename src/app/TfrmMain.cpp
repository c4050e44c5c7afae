#include "app/TfrmMain.h"

TfrmMain::TfrmMain(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName("frmMain");
    setWindowTitle("Zelvora v1.2 (27/01/2014)");
    resize(1038, 612);
}
