#include "gui/FileChooser.h"
#include "gui/FolderOpener.h"
#include "gui/TfrmAbout.h"
#include "gui/TfrmHistory.h"
#include "gui/TfrmMain.h"
#include "gui/TfrmParameters.h"
#include "support/RecordingPrompts.h"
#include "support/ScriptedClock.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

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

} // namespace

// A screen of 1400 × 900 pixels at a scale factor of 2 leaves 700 × 450 for windows drawn larger: each opens
// within it, and every control stays within reach, scrolled to where the window is too small for it.
class TestGuiScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(700, 450));
        main = std::make_unique<TfrmMain>(prompts, chooser, clock);
        parameters = std::make_unique<TfrmParameters>(prompts, main.get());
        about = std::make_unique<TfrmAbout>(main.get());
        main->setDialogs(*parameters, *about);
        history = std::make_unique<TfrmHistory>(prompts, folders, main.get());
        main->setHistoryWindow(*history);
    }
    void cleanupTestCase()
    {
        history.reset();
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
        const QList<QWidget*> controls = controlsOf(*window);
        QVERIFY(!controls.isEmpty());
        for (QWidget* control : controls) {
            for (QWidget* holder = control->parentWidget(); holder != window;
                 holder = holder->parentWidget()) {
                if (auto* scroller = qobject_cast<QScrollArea*>(holder))
                    scrollTo(*scroller, *control);
            }
            const QRect shown(control->mapTo(window, QPoint()), control->size());
            QVERIFY2(window->rect().contains(shown), qPrintable(control->objectName()));
            QVERIFY2(!control->visibleRegion().isEmpty(), qPrintable(control->objectName()));
        }
        window->hide();
    }

private:
    RecordingPrompts prompts;
    NoChooser chooser;
    ScriptedClock clock { { 46400.5 } };
    std::unique_ptr<TfrmMain> main;
    std::unique_ptr<TfrmParameters> parameters;
    std::unique_ptr<TfrmAbout> about;
    DesktopFolderOpener folders;
    std::unique_ptr<TfrmHistory> history;
};

QTEST_MAIN(TestGuiScreen)
#include "test_gui_screen.moc"
