// Opens the main window with the given settings, picks a workbook, generates into a scratch folder and saves
// pictures of the main window and of the parameters dialog.
// Usage: zelvora-screenshot <workbook> <settings file> <main window png> <parameters dialog png>

#include "core/common/Prompts.h"
#include "core/settings/AppSettings.h"
#include "gui/FileChooser.h"
#include "gui/TfrmAbout.h"
#include "gui/TfrmMain.h"
#include "gui/TfrmParameters.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

namespace {

// Answers every box at once and prints it, so that no modal box stops the run.
class PrintingPrompts : public Prompts
{
public:
    void errorBox(const QString& text) override { print("error", text); }
    void informationBox(const QString& text) override { print("information", text); }
    bool confirm(const QString& text) override
    {
        print("question (yes)", text);
        return true;
    }

private:
    static void print(const char* kind, const QString& text)
    {
        QTextStream(stdout) << kind << ": " << text << Qt::endl;
    }
};

class FixedChooser : public FileChooser
{
public:
    FixedChooser(QString workbook, QString output)
        : m_workbook(std::move(workbook))
        , m_output(std::move(output))
    {
    }
    QString chooseWorkbook(QWidget*, const QString&) override { return m_workbook; }
    QString chooseOutput(QWidget*, const QString&) override { return m_output; }

private:
    QString m_workbook;
    QString m_output;
};

bool save(QWidget& window, const QString& path)
{
    QApplication::processEvents();
    if (window.grab().save(path, "PNG"))
        return true;
    QTextStream(stderr) << "cannot write " << path << Qt::endl;
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 5) {
        std::fputs("usage: zelvora-screenshot <workbook> <settings file> <main window png> <parameters "
                   "dialog png>\n",
            stderr);
        return 2;
    }
    const QStringList arguments = QApplication::arguments();
    // A scratch folder with a fixed name keeps the paths in the pictures the same from run to run.
    QDir scratch(QDir::temp().filePath(QStringLiteral("zelvora")));
    scratch.removeRecursively();
    const QString workbook = scratch.filePath(QFileInfo(arguments[1]).fileName());
    const QString settingsFile = settingsFilePath(scratch.path());
    if (!scratch.mkpath(QStringLiteral(".")) || !QFile::copy(arguments[1], workbook)
        || !QFile::copy(arguments[2], settingsFile)) {
        QTextStream(stderr) << "cannot copy the workbook and the settings to " << scratch.path() << Qt::endl;
        return 1;
    }
    PrintingPrompts prompts;
    FixedChooser chooser(workbook, scratch.filePath(QStringLiteral("incasso.xml")));

    TfrmMain frmMain(prompts, chooser);
    TfrmParameters frmParameters(prompts, &frmMain);
    TfrmAbout frmAbout(&frmMain);
    frmMain.setDialogs(frmParameters, frmAbout);
    // The program's settings are those of the scratch folder, where the run also writes the file names back.
    AppSettings.AppFolder = scratch.path();
    ReadSettings(AppSettings, settingsFile);

    int status = 0;
    QTimer::singleShot(0, &app, [&] {
        frmMain.findChild<QPushButton*>(QStringLiteral("btnSelectXLS"))->click();
        frmMain.findChild<QPushButton*>(QStringLiteral("btnSelectXML"))->click();
        frmMain.findChild<QPushButton*>(QStringLiteral("btnCreateXML"))->click();
        if (!save(frmMain, arguments[3]))
            status = 1;
        frmParameters.show();
        if (!save(frmParameters, arguments[4]))
            status = 1;
        app.quit();
    });
    frmMain.show();
    app.exec();
    scratch.removeRecursively();
    return status;
}
