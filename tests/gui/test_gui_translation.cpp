#include "core/common/QtTranslation.h"
#include "gui/DialogFileChooser.h"
#include "gui/MessageBoxPrompts.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The captions of the Yes and No buttons of the next question box, which it then answers No.
QStringList buttonsOfNextQuestion()
{
    QStringList captions;
    QTimer::singleShot(0, [&captions] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        captions << box->button(QMessageBox::Yes)->text() << box->button(QMessageBox::No)->text();
        box->button(QMessageBox::No)->click();
    });
    MessageBoxPrompts().confirm(QStringLiteral("Het bestand /tmp/x.xml bestaat al. Overschrijven?"));
    return captions;
}

} // namespace

// Qt's own texts follow the user's language, from the translations the system has installed.
class TestGuiTranslation : public QObject
{
    Q_OBJECT
private slots:
    // In this order: every row installs its translation on top of those before it.
    void questionButtons_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("a language without a translation keeps English")
            << QLocale(QLocale::Icelandic, QLocale::Iceland) << false << QStringList { "&Yes", "&No" };
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::Belgium) << true
                                << QStringList { "&Oui", "&Non" };
        QTest::newRow("Dutch, Belgium")
            << QLocale(QLocale::Dutch, QLocale::Belgium) << true << QStringList { "&Ja", "&Nee" };
    }
    void questionButtons()
    {
        QFETCH(QLocale, locale);
        QFETCH(bool, installed);
        QFETCH(QStringList, buttons);
        // The program loads the translation of the system's locale, which is the default one.
        QLocale::setDefault(locale);
        QCOMPARE(installQtTranslation(QLocale()), installed);
        QCOMPARE(buttonsOfNextQuestion(), buttons);
    }

    void dutchFileDialogsAndEditMenus()
    {
        QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
        QVERIFY(installQtTranslation(QLocale()));

        const auto open = DialogFileChooser::makeWorkbookDialog(nullptr, QString());
        QCOMPARE(open->labelText(QFileDialog::Accept), QStringLiteral("&Openen"));
        QCOMPARE(open->labelText(QFileDialog::Reject), QStringLiteral("Annuleren"));
        QCOMPARE(open->labelText(QFileDialog::LookIn), QStringLiteral("Zoeken in:"));
        QCOMPARE(open->labelText(QFileDialog::FileName), QStringLiteral("Bestands&naam:"));
        const auto save = DialogFileChooser::makeOutputDialog(nullptr, QString());
        QCOMPARE(save->labelText(QFileDialog::Accept), QStringLiteral("Op&slaan"));

        QLineEdit edit(QStringLiteral("BE68539007547034"));
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList items;
        for (const QAction* action : menu->actions())
            items << action->text().section(u'\t', 0, 0);
        QVERIFY2(items.contains(QStringLiteral("&Kopiëren")), qPrintable(items.join(u'|')));
        QVERIFY2(items.contains(QStringLiteral("Alles selecteren")), qPrintable(items.join(u'|')));
    }
};

QTEST_MAIN(TestGuiTranslation)
#include "test_gui_translation.moc"
