#include "gui/MessageBoxPrompts.h"
#include "support/FolderCatcher.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

struct SeenBox
{
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::CursorShape cursor = Qt::BitmapCursor;
};

// Looks at the box once it is open, then presses the given button.
void answerNextBox(SeenBox& seen, QMessageBox::StandardButton press)
{
    QTimer::singleShot(0, [&seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        if (const QCursor* cursor = QGuiApplication::overrideCursor())
            seen.cursor = cursor->shape();
        box->button(press)->click();
    });
}

} // namespace

class TestGuiPrompts : public QObject
{
    Q_OBJECT
private slots:
    void boxes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("answer");
        QTest::newRow("error") << "error" << int(QMessageBox::Ok) << int(QMessageBox::Critical)
                               << int(QMessageBox::Ok) << false;
        QTest::newRow("information") << "information" << int(QMessageBox::Ok) << int(QMessageBox::Information)
                                     << int(QMessageBox::Ok) << false;
        QTest::newRow("confirm, yes") << "confirm" << int(QMessageBox::Yes) << int(QMessageBox::Question)
                                      << int(QMessageBox::Yes | QMessageBox::No) << true;
        QTest::newRow("confirm, no") << "confirm" << int(QMessageBox::No) << int(QMessageBox::Question)
                                     << int(QMessageBox::Yes | QMessageBox::No) << false;
    }
    void boxes()
    {
        QFETCH(QString, kind);
        QFETCH(int, press);
        QFETCH(int, icon);
        QFETCH(int, buttons);
        QFETCH(bool, answer);
        MessageBoxPrompts prompts;
        SeenBox seen;
        const QString text = QStringLiteral("Het bestand /tmp/x.xml bestaat al. Overschrijven?");
        // A box asked while a command runs under the wait cursor.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        answerNextBox(seen, QMessageBox::StandardButton(press));
        bool answered = false;
        if (kind == QLatin1String("error"))
            prompts.errorBox(text);
        else if (kind == QLatin1String("information"))
            prompts.informationBox(text);
        else
            answered = prompts.confirm(text);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QGuiApplication::restoreOverrideCursor();

        QCOMPARE(answered, answer);
        QCOMPARE(seen.caption, QStringLiteral("test_gui_prompts"));
        QCOMPARE(seen.caption, programTitle());
        QCOMPARE(seen.text, text);
        QCOMPARE(int(seen.icon), icon);
        QCOMPARE(int(seen.buttons), buttons);
        QCOMPARE(seen.cursor, Qt::ArrowCursor);
    }

    // A question on a step that can cost money: No is the default button, so that Enter answers No, as
    // Escape does; only Yes said on purpose goes on.
    void confirmDefaultNo_data()
    {
        QTest::addColumn<int>("key"); // 0: the Yes button is clicked
        QTest::addColumn<bool>("answer");
        QTest::newRow("Enter") << int(Qt::Key_Return) << false;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
        QTest::newRow("Yes") << 0 << true;
    }
    void confirmDefaultNo()
    {
        QFETCH(int, key);
        QFETCH(bool, answer);
        bool noIsDefault = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
            if (key != 0)
                QTest::keyClick(box, Qt::Key(key));
            else
                box->button(QMessageBox::Yes)->click();
        });
        QCOMPARE(MessageBoxPrompts().confirmDefaultNo(QStringLiteral("Toch een nieuw XML bestand maken?")),
            answer);
        QVERIFY(noIsDefault);
    }

    // After a file is written the box offers "Map openen" beside OK: the file's folder goes to the desktop.
    void fileWrittenBoxOffersTheFolder_data()
    {
        QTest::addColumn<bool>("openFolder");
        QTest::newRow("OK") << false;
        QTest::newRow("Map openen") << true;
    }
    void fileWrittenBoxOffersTheFolder()
    {
        QFETCH(bool, openFolder);
        FolderCatcher desktop;
        const QString folder = QDir::rootPath() + QStringLiteral("Incasso 2027");
        const QString file = folder + QStringLiteral("/januari.xml");
        QStringList buttons;
        QString text;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            text = box->text();
            QAbstractButton* press = box->button(QMessageBox::Ok);
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
                if (openFolder && button->text().remove(u'&') == QStringLiteral("Map openen"))
                    press = button;
            }
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
            press->click();
        });
        MessageBoxPrompts().fileWrittenBox(QStringLiteral("Bestand %1 aangemaakt.").arg(file), file);

        QCOMPARE(text, QStringLiteral("Bestand %1 aangemaakt.").arg(file));
        buttons.sort();
        QCOMPARE(buttons, QStringList({ QStringLiteral("&Map openen"), QStringLiteral("OK") }));
        QCOMPARE(desktop.opened, openFolder ? QList<QUrl> { QUrl::fromLocalFile(folder) } : QList<QUrl>());
    }
};

QTEST_MAIN(TestGuiPrompts)
#include "test_gui_prompts.moc"
