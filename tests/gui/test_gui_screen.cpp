#include "gui/DialogFileChooser.h"
#include "gui/FileChooser.h"
#include "gui/GuideWindow.h"
#include "gui/ScreenFit.h"
#include "gui/TfrmAbout.h"
#include "gui/TfrmHistory.h"
#include "gui/TfrmMain.h"
#include "gui/TfrmParameters.h"
#include "support/RecordingPrompts.h"
#include "support/ScriptedClock.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

namespace {

class NoChooser : public FileChooser
{
public:
    QString chooseWorkbook(QWidget*, const QString&) override { return {}; }
    QString chooseOutput(QWidget*, const QString&) override { return {}; }
};

// The controls a user works with: fields and buttons.
QList<QWidget*> controlsOf(QWidget& window)
{
    QList<QWidget*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->window() == &window && widget->isVisible()
            && (qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget)
                || (qobject_cast<QAbstractButton*>(widget) && !widget->objectName().isEmpty())))
            controls << widget;
    }
    return controls;
}

// Scrolls as far as needed for the whole control to show; the scroll bars must reach that far.
void scrollTo(QScrollArea& scroller, const QWidget& control)
{
    const QRect placed(control.mapTo(scroller.widget(), QPoint()), control.size());
    QScrollBar* across = scroller.horizontalScrollBar();
    QScrollBar* down = scroller.verticalScrollBar();
    across->setValue(std::max(0, placed.right() + 1 - scroller.viewport()->width()));
    down->setValue(std::max(0, placed.bottom() + 1 - scroller.viewport()->height()));
}

QString frameOf(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    return QStringLiteral("%1,%2 %3×%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
}

// Every field and button of window shows whole inside it (scrolled to, where the window scrolls).
void everyControlShows(QWidget& window)
{
    const QList<QWidget*> controls = controlsOf(window);
    QVERIFY(!controls.isEmpty());
    for (QWidget* control : controls) {
        for (QWidget* holder = control->parentWidget(); holder != &window; holder = holder->parentWidget()) {
            if (auto* scroller = qobject_cast<QScrollArea*>(holder))
                scrollTo(*scroller, *control);
        }
        const QRect shown(control->mapTo(&window, QPoint()), control->size());
        QVERIFY2(window.rect().contains(shown),
            qPrintable(control->objectName() + u' ' + control->metaObject()->className()));
        QVERIFY2(!control->visibleRegion().isEmpty(), qPrintable(control->objectName()));
    }
}

} // namespace

// A screen of 1366 × 768 pixels at a scale factor of 2 leaves 683 × 384 for windows drawn larger: each opens
// within it, and every control stays within reach, scrolled to where the window is too small for it.
class TestGuiScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(683, 384));
        main = std::make_unique<TfrmMain>(prompts, chooser, clock);
        parameters = std::make_unique<TfrmParameters>(prompts, main.get());
        about = std::make_unique<TfrmAbout>(main.get());
        guide = std::make_unique<GuideWindow>(main.get());
        main->setDialogs(*parameters, *about);
        history = std::make_unique<TfrmHistory>(prompts, main.get());
        main->setHistoryWindow(*history);
    }
    void cleanupTestCase()
    {
        history.reset();
        guide.reset();
        about.reset();
        parameters.reset();
        main.reset();
    }

    void windowsOpenOnTheScreen_data()
    {
        QTest::addColumn<QWidget*>("window");
        QTest::newRow("main window") << static_cast<QWidget*>(main.get());
        QTest::newRow("parameters") << static_cast<QWidget*>(parameters.get());
        QTest::newRow("about") << static_cast<QWidget*>(about.get());
        QTest::newRow("history") << static_cast<QWidget*>(history.get());
        QTest::newRow("guide") << static_cast<QWidget*>(guide.get());
    }
    void windowsOpenOnTheScreen()
    {
        QFETCH(QWidget*, window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect area = window->screen()->availableGeometry();
        QVERIFY2(area.contains(window->frameGeometry()),
            qPrintable(QStringLiteral("%1,%2 %3×%4")
                           .arg(window->frameGeometry().x())
                           .arg(window->frameGeometry().y())
                           .arg(window->frameGeometry().width())
                           .arg(window->frameGeometry().height())));
        QVERIFY(window->minimumWidth() <= area.width() && window->minimumHeight() <= area.height());
        // Every control can be brought into view, whole, inside the window.
        everyControlShows(*window);
        window->hide();
    }

    // Qt's file dialogs would open larger than the screen, their buttons and the list of file types below
    // it: they fit, frame and all, and show every control.
    void fileDialogsFitTheScreen_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("workbook") << 0;
        QTest::newRow("output") << 1;
        QTest::newRow("new workbook") << 2;
    }
    void fileDialogsFitTheScreen()
    {
        QFETCH(int, kind);
        const QString folder = QDir::rootPath();
        const std::unique_ptr<QFileDialog> dialog = kind == 0
            ? DialogFileChooser::makeWorkbookDialog(main.get(), folder)
            : kind == 1 ? DialogFileChooser::makeOutputDialog(main.get(), folder)
                        : DialogFileChooser::makeNewWorkbookDialog(main.get(), folder);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QVERIFY2(dialog->screen()->availableGeometry().contains(dialog->frameGeometry()),
            qPrintable(frameOf(*dialog)));
        everyControlShows(*dialog);
        dialog->hide();
    }

    // Its lines wrap to the window however narrow: the guide never scrolls sideways.
    void guideReadsWithoutScrollingSideways()
    {
        guide->show();
        QVERIFY(QTest::qWaitForWindowExposed(guide.get()));
        QCoreApplication::processEvents();
        QCOMPARE(guide->browser()->horizontalScrollBar()->maximum(), 0);
        guide->hide();
    }

    // Where the system tells a window's frame only once it is on the screen, the window keeps room for the
    // frame another window has, or for Qt's own title bar and borders.
    void roomForAFrameNotYetKnown()
    {
        QWidget first;
        first.resize(2000, 2000);
        const QMargins qtFrame = frameMarginsOf(first);
        QVERIFY(qtFrame.top() > qtFrame.bottom() && qtFrame.bottom() > 0);
        fitOnScreen(first, { 100, 100 });
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(area.contains(QRect(first.pos(), first.size().grownBy(qtFrame))));

        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        QWidget later;
        QCOMPARE(frameMarginsOf(later), frameMarginsOf(*main));
        main->hide();
    }

    // At start the field that has the keyboard is scrolled into view, however narrow the window.
    void focusedFieldShowsAtStart()
    {
        TfrmMain started(prompts, chooser, clock);
        started.show();
        QVERIFY(QTest::qWaitForWindowActive(&started));
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        QCOMPARE(focused->objectName(), QStringLiteral("eDebitDate"));
        QTRY_COMPARE(focused->visibleRegion().boundingRect(), focused->rect());
    }

private:
    RecordingPrompts prompts;
    NoChooser chooser;
    ScriptedClock clock { { 46400.5 } };
    std::unique_ptr<TfrmMain> main;
    std::unique_ptr<TfrmParameters> parameters;
    std::unique_ptr<TfrmAbout> about;
    std::unique_ptr<TfrmHistory> history;
    std::unique_ptr<GuideWindow> guide;
};

QTEST_MAIN(TestGuiScreen)
#include "test_gui_screen.moc"
