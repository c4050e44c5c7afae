// Opens the windows with the given settings, picks a workbook, generates into a scratch folder and saves
// pictures of what the user sees: the main window, the parameters dialog, the about window, the question
// before a list collected already is written again, the question before an existing output file is replaced
// and the history window; given a large list too, the window while it reads that list.
// Usage: zelvora-screenshot <workbook> <settings file> <folder for the pictures> [<large workbook>]

#include "core/common/Prompts.h"
#include "core/common/QtTranslation.h"
#include "core/settings/AppSettings.h"
#include "gui/FileChooser.h"
#include "gui/FolderOpener.h"
#include "gui/FormLook.h"
#include "gui/MessageBoxPrompts.h"
#include "gui/TfrmAbout.h"
#include "gui/TfrmHistory.h"
#include "gui/TfrmMain.h"
#include "gui/TfrmParameters.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

namespace {

bool save(QWidget& window, const QString& path)
{
    QApplication::processEvents();
    if (window.grab().save(path, "PNG")) {
        QTextStream(stdout) << "saved " << path << Qt::endl;
        return true;
    }
    QTextStream(stderr) << "cannot write " << path << Qt::endl;
    return false;
}

// Prints the error and information boxes, so that none stops the run; shows the real question boxes, saves
// a picture of each and answers Yes.
class PicturingPrompts : public Prompts
{
public:
    PicturingPrompts(QString questionPicture, QString againPicture)
        : m_questionPicture(std::move(questionPicture))
        , m_againPicture(std::move(againPicture))
    {
    }
    void errorBox(const QString& text) override { print("error", text); }
    void informationBox(const QString& text) override { print("information", text); }
    bool confirm(const QString& text) override
    {
        pictureAndSayYes(m_questionPicture, saved);
        return MessageBoxPrompts().confirm(text);
    }
    bool confirmDefaultNo(const QString& text) override
    {
        pictureAndSayYes(m_againPicture, againSaved);
        return MessageBoxPrompts().confirmDefaultNo(text);
    }

    bool saved = false;
    bool againSaved = false;

private:
    static void print(const char* kind, const QString& text)
    {
        QTextStream(stdout) << kind << ": " << text << Qt::endl;
    }

    // Once the box is open.
    static void pictureAndSayYes(const QString& picture, bool& saved)
    {
        QTimer::singleShot(0, [&saved, picture] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                saved = false;
                return;
            }
            saved = save(*box, picture);
            box->button(QMessageBox::Yes)->click();
        });
    }

    QString m_questionPicture;
    QString m_againPicture;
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
    void choose(QString workbook, QString output)
    {
        m_workbook = std::move(workbook);
        m_output = std::move(output);
    }

private:
    QString m_workbook;
    QString m_output;
};

void click(QWidget& window, const char* button)
{
    window.findChild<QPushButton*>(QLatin1String(button))->click();
}

// Generates from the chosen list and saves a picture as soon as the status bar shows how far the run is; the
// window lets timers run while it reports its progress.
bool pictureDuringRun(QWidget& window, const QString& path)
{
    auto* panel = window.findChild<QLabel*>(QStringLiteral("ProgressPanel"));
    bool saved = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (saved || panel->text().isEmpty())
            return;
        saved = true;
        save(window, path);
    });
    watch.start(50);
    click(window, "btnSelectXLS");
    click(window, "btnSelectXML");
    click(window, "btnCreateXML");
    if (!saved)
        QTextStream(stderr) << "the run ended before it showed its progress" << Qt::endl;
    return saved;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 4 && argc != 5) {
        std::fputs("usage: zelvora-screenshot <workbook> <settings file> <folder for the pictures> "
                   "[<large workbook>]\n",
            stderr);
        return 2;
    }
    installQtTranslation(QLocale());
    const FormScale scale(formFont());
    QTextStream(stdout) << "windows in " << QFontInfo(formFont()).family() << " 8 pt, scaled "
                        << QString::number(scale.x(), 'f', 3) << " x " << QString::number(scale.y(), 'f', 3)
                        << Qt::endl;
    const QStringList arguments = QApplication::arguments();
    const QDir pictures(arguments[3]);
    const auto picture = [&pictures](const char* name) {
        return pictures.filePath(QStringLiteral("screenshot-%1.png").arg(QLatin1String(name)));
    };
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
    PicturingPrompts prompts(picture("question"), picture("again"));
    FixedChooser chooser(workbook, scratch.filePath(QStringLiteral("incasso.xml")));

    const SystemClock clock;
    TfrmMain frmMain(prompts, chooser, clock);
    TfrmParameters frmParameters(prompts, &frmMain);
    TfrmAbout frmAbout(&frmMain);
    frmMain.setDialogs(frmParameters, frmAbout);
    DesktopFolderOpener folders;
    TfrmHistory frmHistory(prompts, folders, &frmMain);
    frmMain.setHistoryWindow(frmHistory);
    // The program's settings are those of the scratch folder, where the run also writes the file names back.
    AppSettings.SettingsFile = settingsFile;
    ReadSettings(AppSettings, settingsFile);

    bool ok = true;
    QTimer::singleShot(0, &app, [&] {
        click(frmMain, "btnSelectXLS");
        click(frmMain, "btnSelectXML");
        click(frmMain, "btnCreateXML");
        ok = save(frmMain, picture("main")) && ok;
        // The list is in the history and the file is there now: generating again asks whether to write it
        // again, then before replacing it.
        click(frmMain, "btnCreateXML");
        ok = prompts.againSaved && prompts.saved && ok;
        frmHistory.setHistoryFile(historyFilePath(settingsFile, userFolders()));
        const QList<QPair<QDialog*, const char*>> dialogs { { &frmParameters, "parameters" },
            { &frmAbout, "about" }, { &frmHistory, "history" } };
        for (const auto& [dialog, name] : dialogs) {
            dialog->show();
            ok = save(*dialog, picture(name)) && ok;
            dialog->hide();
        }
        if (arguments.size() == 5) {
            chooser.choose(arguments[4], scratch.filePath(QStringLiteral("incasso-groot.xml")));
            ok = pictureDuringRun(frmMain, picture("progress")) && ok;
        }
        app.quit();
    });
    frmMain.show();
    app.exec();
    scratch.removeRecursively();
    return ok ? 0 : 1;
}
