#include "core/settings/AppSettings.h"
#include "gui/FileChooser.h"
#include "gui/TfrmAbout.h"
#include "gui/TfrmMain.h"
#include "gui/TfrmParameters.h"
#include "support/RecordingPrompts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

namespace {

class FixedChooser : public FileChooser
{
public:
    QString workbook;
    QString chooseWorkbook(QWidget*, const QString&) override { return workbook; }
    QString chooseOutput(QWidget*, const QString&) override { return QString(); }
};

QString nameOf(const QLabel& label)
{
    if (!label.objectName().isEmpty())
        return label.objectName();
    return label.text();
}

} // namespace

// What the windows show fits in them with the fonts this machine has: the captions and the log's lines of
// asterisks.
class TestGuiFit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        main = std::make_unique<TfrmMain>(prompts, chooser);
        parameters = std::make_unique<TfrmParameters>(prompts, main.get());
        about = std::make_unique<TfrmAbout>(main.get());
        main->setDialogs(*parameters, *about);
        for (QWidget* window : { static_cast<QWidget*>(main.get()), static_cast<QWidget*>(parameters.get()),
                 static_cast<QWidget*>(about.get()) }) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
    }
    void cleanupTestCase()
    {
        about.reset();
        parameters.reset();
        main.reset();
    }

    void captionsFit_data()
    {
        QTest::addColumn<QLabel*>("label");
        for (QWidget* window : { static_cast<QWidget*>(main.get()), static_cast<QWidget*>(parameters.get()),
                 static_cast<QWidget*>(about.get()) }) {
            for (QLabel* label : window->findChildren<QLabel*>()) {
                if (label->window() == window && label->isVisible())
                    QTest::addRow("%s: %s", qPrintable(window->objectName()), qPrintable(nameOf(*label)))
                        << label;
            }
        }
    }
    void captionsFit()
    {
        QFETCH(QLabel*, label);
        const QRect box = label->contentsRect();
        if (label->pixmap().isNull()) {
            const QFontMetrics metrics(label->font());
            QVERIFY2(metrics.horizontalAdvance(label->text()) <= box.width(),
                qPrintable(QStringLiteral("%1 px of text in %2 px")
                               .arg(metrics.horizontalAdvance(label->text()))
                               .arg(box.width())));
            QVERIFY(metrics.height() <= box.height());
        } else {
            QVERIFY(label->pixmap().width() <= box.width() && label->pixmap().height() <= box.height());
        }

        const QWidget* parent = label->parentWidget();
        QVERIFY2(parent->rect().contains(label->geometry()), "the label runs past the edge of what holds it");
        // Two pixels apart at least, so that the text does not touch its neighbour.
        const QRect reach = label->geometry().adjusted(-2, 0, 2, 0);
        for (const QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != label && other->isVisible() && !other->isWindow())
                QVERIFY2(!reach.intersects(other->geometry()),
                    qPrintable(QStringLiteral("touches %1").arg(other->objectName())));
        }
    }

    // Ten errors and more end the log with two lines of 52 asterisks; each stays one line.
    void separatorLinesStayWhole()
    {
        AppSettings.AppFolder = QDir::tempPath();
        chooser.workbook = QStringLiteral(ZELVORA_FIXTURES "/import/errors_11.xlsx");
        main->findChild<QPushButton*>(QStringLiteral("btnSelectXLS"))->click();
        main->findChild<QPushButton*>(QStringLiteral("btnCreateXML"))->click();
        QCoreApplication::processEvents();

        auto* log = main->findChild<QPlainTextEdit*>(QStringLiteral("mAnalyse"));
        int separators = 0;
        for (QTextBlock line = log->document()->begin(); line.isValid(); line = line.next()) {
            if (line.text() != QString(52, u'*'))
                continue;
            ++separators;
            QCOMPARE(line.layout()->lineCount(), 1);
        }
        QCOMPARE(separators, 2);
    }

private:
    RecordingPrompts prompts;
    FixedChooser chooser;
    std::unique_ptr<TfrmMain> main;
    std::unique_ptr<TfrmParameters> parameters;
    std::unique_ptr<TfrmAbout> about;
};

QTEST_MAIN(TestGuiFit)
#include "test_gui_fit.moc"
