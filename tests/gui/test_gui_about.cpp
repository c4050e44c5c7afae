#include "gui/FormLook.h"
#include "gui/TfrmAbout.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>

// Receives the links the about window hands to the desktop.
class LinkCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

class TestGuiAbout : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        about = std::make_unique<TfrmAbout>();
        about->show();
        QVERIFY(QTest::qWaitForWindowExposed(about.get()));
        email = about->findChild<QLabel*>(QStringLiteral("lblEmail"));
        website = about->findChild<QLabel*>(QStringLiteral("lblWebsite"));
        QVERIFY(email && website);
    }
    void cleanup()
    {
        // Closing the window while a link shows the hand gives the program its arrow back.
        about.reset();
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void layout()
    {
        // As drawn where the font is Tahoma 8 pt, else scaled for the font; the centred picture and the
        // links, sized to what they show, keep their size and their middle or their left edge.
        const FormScale scale(formFont());
        QCOMPARE(about->windowTitle(), QStringLiteral("About"));
        QCOMPARE(about->size(), scale.size({ 439, 314 }));
        auto* image = about->findChild<QLabel*>(QStringLiteral("Image1"));
        QCOMPARE(image->size(), QSize(167, 89));
        const QPoint middle = image->geometry().center() - scale.rect({ 128, 8, 167, 89 }).center();
        QVERIFY(qAbs(middle.x()) <= 1 && qAbs(middle.y()) <= 1);
        QCOMPARE(image->pixmap().size(), QSize(167, 89));
        QCOMPARE(email->x(), scale.horizontal(98));
        QCOMPARE(website->x(), scale.horizontal(227));
        QCOMPARE(website->y(), email->y());
        QVERIFY(email->font().underline());
        auto* ok = about->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
        QCOMPARE(ok->geometry(), scale.rect({ 166, 224, 75, 25 }));
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QVERIFY(!ok->icon().isNull());
    }

    void hoverColoursOnlyTheLabelUnderTheMouse()
    {
        const QColor plain = about->palette().color(QPalette::WindowText);
        QTest::mouseMove(email, email->rect().center());
        QTRY_COMPARE(email->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(website->palette().color(QPalette::WindowText), plain);
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);

        QTest::mouseMove(website, website->rect().center());
        QTRY_COMPARE(website->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(email->palette().color(QPalette::WindowText), plain);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);

        QTest::mouseMove(about.get(), QPoint(10, 300));
        QTRY_COMPARE(website->palette().color(QPalette::WindowText), plain);
        QCOMPARE(email->palette().color(QPalette::WindowText), plain);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void linksOpenAndTheWindowStays()
    {
        LinkCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        QTest::mouseClick(email, Qt::LeftButton);
        QTest::mouseClick(website, Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(catcher.opened,
            QList<QUrl>({ QUrl(QStringLiteral("mailto:") + TfrmAbout::emailAddress),
                QUrl(QStringLiteral("https://") + TfrmAbout::websiteAddress) }));
        QVERIFY(about->isVisible());
    }

    // An information window: Enter (OK) and Escape both close it.
    void enterAndEscapeClose_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    }
    void enterAndEscapeClose()
    {
        QFETCH(int, key);
        QFETCH(int, result);
        QTest::keyClick(about.get(), Qt::Key(key));
        QVERIFY(!about->isVisible());
        QCOMPARE(about->result(), result);
    }

    void restoringAMinimizedWindowKeepsItsPlace()
    {
        about->move(about->pos() + QPoint(40, 30));
        const QPoint moved = about->pos();
        about->showMinimized();
        about->showNormal();
        QCOMPARE(about->pos(), moved);
    }

private:
    std::unique_ptr<TfrmAbout> about;
    QLabel* email = nullptr;
    QLabel* website = nullptr;
};

QTEST_MAIN(TestGuiAbout)
#include "test_gui_about.moc"
