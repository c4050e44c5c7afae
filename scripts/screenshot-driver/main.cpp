// Opens the windows with the given settings, picks a workbook, generates into a scratch folder and saves
// pictures of what the user sees: the main window, the box after the file is written, the question before a
// list collected already is written again, the question before an existing output file is replaced, the
// parameters dialog, the about window and the history window; given a large list, the window while it reads
// that list; then the grid after a run on a list with faults, a marked row's tooltip showing, and the user
// guide.
// Usage: zelvora-screenshot <workbook> <workbook with faults> <settings file> <folder for the pictures>
//        [<large workbook>]

#include "core/common/Prompts.h"
#include "core/common/QtTranslation.h"
#include "core/settings/AppSettings.h"
#include "gui/DateEdit.h"
#include "gui/DebtorGrid.h"
#include "gui/FileChooser.h"
#include "gui/FormLook.h"
#include "gui/GuideWindow.h"
#include "gui/MessageBoxPrompts.h"
#include "gui/TfrmAbout.h"
#include "gui/TfrmHistory.h"
#include "gui/TfrmMain.h"
#include "gui/TfrmParameters.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextStream>
#include <QTimer>
#include <QToolTip>
#include <cstdio>

namespace {

// Lets a window just shown lay itself out to the end: a text that wraps does so in a second pass.
void settle()
{
    QEventLoop loop;
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
}

bool save(QWidget& window, const QString& path)
{
    settle();
    if (window.grab().save(path, "PNG")) {
        QTextStream(stdout) << "saved " << path << Qt::endl;
        return true;
    }
    QTextStream(stderr) << "cannot write " << path << Qt::endl;
    return false;
}

// The part of the screen that window and whatever shows over it (a tooltip) take; the virtual display has
// no window manager, so no frame.
bool saveScreen(const QWidget& window, const QString& path)
{
    settle();
    const QRect frame = window.frameGeometry();
    if (window.screen()
            ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
            .save(path, "PNG")) {
        QTextStream(stdout) << "saved " << path << Qt::endl;
        return true;
    }
    QTextStream(stderr) << "cannot write " << path << Qt::endl;
    return false;
}

// Prints the error and information boxes, so that none stops the run; shows the real question boxes and the
// real box after a file is written the first time, saves a picture of each and answers Yes or OK.
class PicturingPrompts : public Prompts
{
public:
    PicturingPrompts(QString questionPicture, QString writtenPicture, QString againPicture)
        : m_questionPicture(std::move(questionPicture))
        , m_writtenPicture(std::move(writtenPicture))
        , m_againPicture(std::move(againPicture))
    {
    }
    void errorBox(const QString& text) override { print("error", text); }
    void informationBox(const QString& text) override { print("information", text); }
    bool confirm(const QString& text) override
    {
        pictureNextBox(m_questionPicture, QMessageBox::Yes, questionSaved);
        return MessageBoxPrompts().confirm(text);
    }
    bool confirmDefaultNo(const QString& text) override
    {
        pictureNextBox(m_againPicture, QMessageBox::Yes, againSaved);
        return MessageBoxPrompts().confirmDefaultNo(text);
    }
    void fileWrittenBox(const QString& text, const QString& filePath) override
    {
        if (writtenSaved) {
            informationBox(text);
            return;
        }
        pictureNextBox(m_writtenPicture, QMessageBox::Ok, writtenSaved);
        MessageBoxPrompts().fileWrittenBox(text, filePath);
    }

    bool questionSaved = false;
    bool writtenSaved = false;
    bool againSaved = false;

private:
    static void print(const char* kind, const QString& text)
    {
        QTextStream(stdout) << kind << ": " << text << Qt::endl;
    }

    // Once the box is open.
    static void pictureNextBox(const QString& picture, QMessageBox::StandardButton press, bool& saved)
    {
        QTimer::singleShot(0, [&saved, picture, press] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                saved = false;
                return;
            }
            saved = save(*box, picture);
            box->button(press)->click();
        });
    }

    QString m_questionPicture;
    QString m_writtenPicture;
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

// The grid after a run on a list with faults: the log's first line about a row is chosen as the user would
// (Enter), and that row's tooltip shows.
bool pictureMarks(QWidget& window, const QString& path)
{
    click(window, "btnSelectXLS");
    click(window, "btnSelectXML");
    click(window, "btnCreateXML");
    auto* log = window.findChild<QPlainTextEdit*>(QStringLiteral("mAnalyse"));
    auto* grid = window.findChild<DebtorGrid*>(QStringLiteral("DBGrid1"));
    for (QTextBlock line = log->document()->begin(); line.isValid(); line = line.next()) {
        if (!line.text().startsWith(QStringLiteral("Lijn ")))
            continue;
        log->setFocus();
        log->setTextCursor(QTextCursor(line));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(log, &enter);
        break;
    }
    const QModelIndex marked = grid->currentIndex().siblingAtColumn(Debtor::Naam);
    const QRect cell = grid->visualRect(marked);
    QToolTip::showText(grid->viewport()->mapToGlobal(cell.center()), marked.data(Qt::ToolTipRole).toString(),
        grid->viewport(), cell);
    const bool saved = saveScreen(window, path);
    QToolTip::hideText();
    return saved;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 5 && argc != 6) {
        std::fputs(
            "usage: zelvora-screenshot <workbook> <workbook with faults> <settings file> <folder for the "
            "pictures> [<large workbook>]\n",
            stderr);
        return 2;
    }
    installQtTranslation(QLocale());
    const FormScale scale(formFont());
    QTextStream(stdout) << "windows in " << QFontInfo(formFont()).family() << " 8 pt, scaled "
                        << QString::number(scale.x(), 'f', 3) << " x " << QString::number(scale.y(), 'f', 3)
                        << Qt::endl;
    const QStringList arguments = QApplication::arguments();
    const QDir pictures(arguments[4]);
    const auto picture = [&pictures](const char* name) {
        return pictures.filePath(QStringLiteral("screenshot-%1.png").arg(QLatin1String(name)));
    };
    // A scratch folder with a fixed name keeps the paths in the pictures the same from run to run.
    QDir scratch(QDir::temp().filePath(QStringLiteral("zelvora")));
    scratch.removeRecursively();
    const QString workbook = scratch.filePath(QFileInfo(arguments[1]).fileName());
    const QString faulty = scratch.filePath(QFileInfo(arguments[2]).fileName());
    const QString settingsFile = settingsFilePath(scratch.path());
    if (!scratch.mkpath(QStringLiteral(".")) || !QFile::copy(arguments[1], workbook)
        || !QFile::copy(arguments[2], faulty) || !QFile::copy(arguments[3], settingsFile)) {
        QTextStream(stderr) << "cannot copy the workbook and the settings to " << scratch.path() << Qt::endl;
        return 1;
    }
    PicturingPrompts prompts(picture("question"), picture("written"), picture("again"));
    FixedChooser chooser(workbook, scratch.filePath(QStringLiteral("incasso.xml")));

    const SystemClock clock;
    TfrmMain frmMain(prompts, chooser, clock);
    TfrmParameters frmParameters(prompts, &frmMain);
    TfrmAbout frmAbout(&frmMain);
    frmMain.setDialogs(frmParameters, frmAbout);
    TfrmHistory frmHistory(prompts, &frmMain);
    frmMain.setHistoryWindow(frmHistory);
    // The program's settings are those of the scratch folder, where the run also writes the file names back.
    AppSettings.SettingsFile = settingsFile;
    ReadSettings(AppSettings, settingsFile);

    bool ok = true;
    QTimer::singleShot(0, &app, [&] {
        click(frmMain, "btnSelectXLS");
        click(frmMain, "btnSelectXML");
        click(frmMain, "btnCreateXML");
        ok = prompts.writtenSaved && save(frmMain, picture("main")) && ok;
        // The list is in the history and the file is there now: generating again asks whether to write it
        // again, then before replacing it.
        click(frmMain, "btnCreateXML");
        ok = prompts.againSaved && prompts.questionSaved && ok;
        frmHistory.setHistoryFile(historyFilePath(settingsFile, userFolders()));
        const QList<QPair<QDialog*, const char*>> dialogs { { &frmParameters, "parameters" },
            { &frmAbout, "about" }, { &frmHistory, "history" } };
        for (const auto& [dialog, name] : dialogs) {
            dialog->show();
            ok = save(*dialog, picture(name)) && ok;
            dialog->hide();
        }
        if (arguments.size() == 6) {
            chooser.choose(arguments[5], scratch.filePath(QStringLiteral("incasso-groot.xml")));
            // The benchmark's list types one amount in four as text with a ".", which a Belgian regional
            // format reads as no amount: its first faults would end the run before it shows its progress. A
            // format that reads "." so and writes dates as a Belgian one does stands in for the run, without
            // a group separator of its own.
            const QLocale belgian;
            auto* date = frmMain.findChild<DateEdit*>(QStringLiteral("eDebitDate"));
            const QDate collection = date->date();
            QLocale standIn(QLocale::English, QLocale::Ireland);
            standIn.setNumberOptions(QLocale::OmitGroupSeparator);
            QLocale::setDefault(standIn);
            date->setDate(collection);
            ok = pictureDuringRun(frmMain, picture("progress")) && ok;
            QLocale::setDefault(belgian);
            date->setDate(collection);
        }
        chooser.choose(faulty, scratch.filePath(QStringLiteral("incasso-fouten.xml")));
        ok = pictureMarks(frmMain, picture("marks")) && ok;
        GuideWindow guide(&frmMain);
        guide.show();
        ok = save(guide, picture("guide")) && ok;
        guide.hide();
        app.quit();
    });
    frmMain.show();
    app.exec();
    scratch.removeRecursively();
    return ok ? 0 : 1;
}
