#include "core/generate/CreditorChecks.h"
#include "core/settings/AppSettings.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsKeys.h"
#include "gui/FormLook.h"
#include "gui/NumberEdit.h"
#include "gui/TfrmParameters.h"
#include "gui/TypingLimitEdit.h"
#include "support/FileBytes.h"
#include "support/RecordingPrompts.h"
#include "support/SystemFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QStringList textKeysInWriteOrder { "InitgPty_Nm", "InitgPty_Id", "Cdtr_PstlAdr_Ctry",
    "Cdtr_PstlAdr_AdrLine1", "Cdtr_PstlAdr_AdrLine2", "CdtrAcct_Id_IBAN", "CdtrAgt_FinInstnId_BIC",
    "CdtrSchmeId_Id_PrvtId_Othr_Id" };
const QStringList numberKeys { "ExcelTabSheet", "ExcelFirstRow", "ExcelColumnKlantID", "ExcelColumnNaam",
    "ExcelColumnAdres1", "ExcelColumnAdres2", "ExcelColumnLand", "ExcelColumnDOM80", "ExcelColumnIBAN",
    "ExcelColumnBIC", "ExcelColumnBedrag", "ExcelColumnType", "ExcelColumnBetaalRef",
    "ExcelColumnDatumHandtekening" };

// The keys of the settings file in the order they stand, with their values.
QList<QPair<QString, QString>> keysOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QPair<QString, QString>> keys;
    for (const QString& line : QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            keys.append({ line.left(equals), line.mid(equals + 1).trimmed() });
    }
    return keys;
}

} // namespace

class TestGuiParameters : public QObject
{
    Q_OBJECT
private slots:
    // The number fields' decimal separator is the locale's: "." here, unless a test says otherwise.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void init()
    {
        QVERIFY(folder.isValid());
        AppSettings = TAppSettings();
        AppSettings.SettingsFile = settingsFilePath(folder.path());
        ReadSettings(AppSettings, AppSettings.SettingsFile);
        prompts.boxes.clear();
        dialog = std::make_unique<TfrmParameters>(prompts);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    void cleanup()
    {
        dialog.reset();
        QFile::remove(settingsFilePath(folder.path()));
    }

    void opensWithTheSettings()
    {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Parameters"));
        QCOMPARE(dialog->size(), FormScale(formFont()).size({ 837, 491 }));
        QCOMPARE(text("eInitgPty_Nm")->text(), QStringLiteral("Uw Bedrijfsnaam"));
        QCOMPARE(text("eCdtrSchmeId_Id_PrvtId_Othr_Id")->text(), QStringLiteral("BE32ZZZ0000000000"));
        QStringList shown;
        for (const QString& key : numberKeys)
            shown << number(key)->text();
        QCOMPARE(
            shown, QStringList({ "1", "2", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12" }));
    }

    void labels_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("left"); // -1 where the caption is right-aligned
        QTest::addColumn<int>("rightEdge"); // -1 where only the left edge is fixed
        QTest::addColumn<int>("top");
        QTest::newRow("creditor heading") << "Gegevens van de schuldeiser" << 41 << -1 << 16;
        QTest::newRow("workbook heading") << "Structuur van te verwerken Excelbestand" << 545 << -1 << 16;
        QTest::newRow("column heading")
            << "Kolomnummer war de onderstaande info zich bevindt" << 540 << -1 << 102;
        QTest::newRow("enterprise hint") << "(10 cijfers)" << 376 << -1 << -1;
        QTest::newRow("country hint") << "(BE, NL, FR, LU, ...)" << 240 << -1 << -1;
        QTest::newRow("iban hint") << "(zonder spaties)" << 383 << -1 << -1;
        QTest::newRow("creditor caption") << "Schuldeisersidentificatie" << -1 << 159 << -1;
        QTest::newRow("workbook caption") << "Datum handtekening" << -1 << 675 << -1;
    }
    void labels()
    {
        QFETCH(QString, text);
        QFETCH(int, left);
        QFETCH(int, rightEdge);
        QFETCH(int, top);
        QLabel* found = nullptr;
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->text() == text)
                found = label;
        }
        QVERIFY(found);
        // Sized to their texts, labels keep the edge they are aligned to and their middle height when scaled.
        const FormScale scale(formFont());
        if (left >= 0)
            QCOMPARE(found->x(), scale.horizontal(left));
        if (rightEdge >= 0)
            QCOMPARE(found->x() + found->width(), scale.horizontal(rightEdge));
        if (top >= 0) {
            QVERIFY(qAbs(found->geometry().center().y()
                        - scale.rect({ QPoint(found->x(), top), found->size() }).center().y())
                <= 1);
            QVERIFY(found->font().underline());
            QCOMPARE(found->font().bold(), top == 16);
        }
    }

    void versionChoice_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("absent from the file")
            << QString() << QStringList { "pain.008.001.02", "pain.008.001.08" };
        QTest::newRow("2019") << "pain.008.001.08" << QStringList { "pain.008.001.02", "pain.008.001.08" };
        // Shown and saved as it stands, as every other field; the generate command refuses it.
        QTest::newRow("no version") << "pain.008.001.09"
                                    << QStringList { "pain.008.001.02", "pain.008.001.08",
                                           "pain.008.001.09" };
    }
    void versionChoice()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, items);
        if (!stored.isEmpty()) {
            IniFile(settingsFilePath(folder.path())).WriteString("Settings", "XMLVersie", stored);
            ReadSettings(AppSettings, settingsFilePath(folder.path()));
            dialog->hide();
            dialog->show();
        }
        auto* choice = dialog->findChild<QComboBox*>("cbXMLVersie");
        QStringList shown;
        for (int i = 0; i < choice->count(); ++i)
            shown << choice->itemText(i);
        QCOMPARE(shown, items);
        // Without a version in the file, the 2019 version every bank takes.
        QCOMPARE(choice->currentText(), stored.isEmpty() ? QString("pain.008.001.08") : stored);

        dialog->findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
        QCOMPARE(AppSettings.XMLVersie, choice->currentText());
        QVERIFY(keysOf(settingsFilePath(folder.path()))
                    .contains(qMakePair(QString("XMLVersie"), choice->currentText())));

        dialog->show();
        choice->setCurrentText("pain.008.001.08");
        dialog->findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
        TAppSettings reread;
        ReadSettings(reread, settingsFilePath(folder.path()));
        QCOMPARE(reread.XMLVersie, QString("pain.008.001.08"));
        dialog->show();
        QCOMPARE(choice->currentText(), QString("pain.008.001.08"));
    }

    // The choice, its caption and its hint take free room: every other control keeps its place.
    void versionChoiceTakesFreeRoom()
    {
        const QWidget* choice = dialog->findChild<QComboBox*>("cbXMLVersie");
        const FormScale scale(formFont());
        QCOMPARE(choice->geometry(), scale.rect(QRect(180, 265, 189, 21)));
        QList<const QWidget*> added { choice };
        QList<const QWidget*> others;
        const QWidget* controls = choice->parentWidget();
        for (const QWidget* widget : controls->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const auto* label = qobject_cast<const QLabel*>(widget);
            if (label && label->text() == "XML-versie") {
                QCOMPARE(label->x() + label->width(), scale.horizontal(159));
                added << label;
            } else if (label && label->text().contains(".08")) {
                QCOMPARE(label->x(), scale.horizontal(180));
                added << label;
            } else if (widget != choice && widget->isVisible()) {
                others << widget;
            }
        }
        QCOMPARE(added.size(), 3);
        for (const QWidget* mine : added) {
            QVERIFY(controls->rect().contains(mine->geometry()));
            for (const QWidget* other : others)
                QVERIFY2(!mine->geometry().intersects(other->geometry()), qPrintable(other->objectName()));
        }
    }

    void textFields_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("typingLimit");
        QTest::addColumn<bool>("capitals");
        // The name and address lines take what the message writes; the enterprise number "BE 0417.053.874"
        // and its other usual forms.
        QTest::newRow("name") << "InitgPty_Nm" << QRect(180, 45, 189, 21) << 70 << false;
        QTest::newRow("enterprise number") << "InitgPty_Id" << QRect(180, 72, 189, 21) << 16 << false;
        QTest::newRow("street") << "Cdtr_PstlAdr_AdrLine1" << QRect(180, 99, 189, 21) << 70 << false;
        QTest::newRow("town") << "Cdtr_PstlAdr_AdrLine2" << QRect(180, 126, 189, 21) << 70 << false;
        QTest::newRow("country") << "Cdtr_PstlAdr_Ctry" << QRect(180, 153, 45, 21) << 2 << true;
        QTest::newRow("iban") << "CdtrAcct_Id_IBAN" << QRect(180, 182, 189, 21) << 35 << false;
        QTest::newRow("bic") << "CdtrAgt_FinInstnId_BIC" << QRect(180, 209, 109, 21) << 8 << true;
        QTest::newRow("creditor id") << "CdtrSchmeId_Id_PrvtId_Othr_Id" << QRect(180, 236, 189, 21) << 35
                                     << true;
    }
    void textFields()
    {
        QFETCH(QString, key);
        QFETCH(QRect, geometry);
        QFETCH(int, typingLimit);
        QFETCH(bool, capitals);
        TypingLimitEdit* edit = text(key);
        QCOMPARE(edit->geometry(), FormScale(formFont()).rect(geometry));

        edit->clear();
        const QString typed = QStringLiteral("ab1cdefghijklmnopqrstuvwxyz").repeated(3).left(typingLimit + 3);
        QTest::keyClicks(edit, typed);
        const QString kept = typed.left(typingLimit);
        QCOMPARE(edit->text(), capitals ? kept.toUpper() : kept);
    }

    void pasteKeepsWhatFits()
    {
        TypingLimitEdit* bic = text("eCdtrAgt_FinInstnId_BIC");
        bic->setText(QStringLiteral("GE"));
        bic->setCursorPosition(1);
        bic->insert(QStringLiteral("kredbebbxyz"));
        // What fits of the pasted text goes in before the "E" that was already there.
        QCOMPARE(bic->text(), QStringLiteral("GKREDBEE"));
    }

    // A line break saved in a value would split its line in the settings file.
    void pasteStopsAtTheFirstLineBreak_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("CR LF") << "straat\r\n[Other]\r\n"
                               << "Kerkstraat 1";
        QTest::newRow("LF") << "straat\n9000 Gent"
                            << "Kerkstraat 1";
        QTest::newRow("CR") << "straat\r9000 Gent"
                            << "Kerkstraat 1";
        QTest::newRow("break first") << "\n9000 Gent"
                                     << "Kerk 1";
    }
    void pasteStopsAtTheFirstLineBreak()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        TypingLimitEdit* street = text("eCdtr_PstlAdr_AdrLine1");
        street->setText(QStringLiteral("Kerk 1"));
        street->setCursorPosition(4);
        street->insert(pasted);
        QCOMPARE(street->text(), kept);
    }

    void longStoredTextIsShownAndSavedWhole()
    {
        // Longer than the 70 the name may be typed with.
        const QString stored(75, QLatin1Char('N'));
        AppSettings.InitgPty_Nm = stored;
        dialog->hide();
        dialog->show();
        TypingLimitEdit* name = text("eInitgPty_Nm");
        QCOMPARE(name->text(), stored);
        name->setFocus();
        name->end(false);
        QTest::keyClicks(name, QStringLiteral("xy"));
        QCOMPARE(name->text(), stored);
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClicks(name, QStringLiteral("z"));
        QCOMPARE(name->text(), stored.left(74));

        dialog->findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
        QCOMPARE(AppSettings.InitgPty_Nm, stored.left(74));
        QCOMPARE(AppSettings.Cdtr_Nm, stored.left(74));
    }

    void numberFieldTyping_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("value");
        QTest::newRow("digits") << "12"
                                << "12" << 12.0;
        QTest::newRow("above the limit") << "150"
                                         << "150" << 99.0;
        QTest::newRow("many digits") << "123456789012345678901"
                                     << "123456789012345678901" << 99.0;
        QTest::newRow("comma as separator") << "12,"
                                            << "12." << 12.0;
        QTest::newRow("no digit after the separator") << "12.5"
                                                      << "12." << 12.0;
        QTest::newRow("one separator only") << "1.,2"
                                            << "1." << 1.0;
        QTest::newRow("no minus") << "-3"
                                  << "3" << 3.0;
        QTest::newRow("no letters or blanks") << "a 7x"
                                              << "7" << 7.0;
        QTest::newRow("no leading separator") << ",5"
                                              << "5" << 5.0;
        QTest::newRow("leading zeros") << "007"
                                       << "007" << 7.0;
        QTest::newRow("nothing") << ""
                                 << "" << 0.0;
    }
    void numberFieldTyping()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(double, value);
        NumberEdit* field = number(QStringLiteral("ExcelColumnBIC"));
        field->clear();
        QTest::keyClicks(field, keys);
        QCOMPARE(field->text(), shown);
        QCOMPARE(field->value(), value);
    }

    void numberFieldUsesTheLocaleSeparator()
    {
        QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Belgium));
        NumberEdit* field = number(QStringLiteral("ExcelColumnBIC"));
        field->clear();
        QTest::keyClicks(field, QStringLiteral("4."));
        const QString shown = field->text();
        const double value = field->value();
        QLocale::setDefault(QLocale::c());
        QCOMPARE(shown, QStringLiteral("4,"));
        QCOMPARE(value, 4.0);
    }

    void numberFieldPut_data()
    {
        QTest::addColumn<double>("put");
        QTest::addColumn<QString>("shown");
        QTest::newRow("inside") << 42.0 << "42";
        QTest::newRow("above") << 150.0 << "99";
        QTest::newRow("negative") << -4.0 << "";
        QTest::newRow("zero") << 0.0 << "";
    }
    void numberFieldPut()
    {
        QFETCH(double, put);
        QFETCH(QString, shown);
        NumberEdit* field = number(QStringLiteral("ExcelFirstRow"));
        field->setValue(put);
        QCOMPARE(field->text(), shown);
        QCOMPARE(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    }

    void numberFieldEscapeRestores()
    {
        NumberEdit* field = number(QStringLiteral("ExcelFirstRow"));
        field->setFocus();
        field->setValue(7);
        field->end(false);
        QTest::keyClicks(field, QStringLiteral("5"));
        QCOMPARE(field->text(), QStringLiteral("75"));
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(field->text(), QStringLiteral("7"));
        QVERIFY(dialog->isVisible());
    }

    void saveWritesTheFileInOrder()
    {
        text("eInitgPty_Nm")->setText(QString());
        text("eCdtr_PstlAdr_AdrLine1")->setText(QStringLiteral("  Kerkstraat 1  "));
        number(QStringLiteral("ExcelTabSheet"))->setText(QStringLiteral("150"));
        number(QStringLiteral("ExcelFirstRow"))->clear();
        number(QStringLiteral("ExcelColumnNaam"))->setText(QStringLiteral("3."));

        dialog->findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
        QVERIFY(!dialog->isVisible());
        QVERIFY(prompts.boxes.isEmpty());

        QCOMPARE(AppSettings.InitgPty_Nm, QString());
        QCOMPARE(AppSettings.Cdtr_Nm, QString());
        QCOMPARE(AppSettings.Cdtr_PstlAdr_AdrLine1, QStringLiteral("  Kerkstraat 1  "));
        QCOMPARE(AppSettings.ExcelTabSheet, 99);
        QCOMPARE(AppSettings.ExcelFirstRow, 0);
        QCOMPARE(AppSettings.ExcelColumnNaam, 3);

        const auto keys = keysOf(settingsFilePath(folder.path()));
        QStringList order;
        for (const auto& [key, value] : keys)
            order << key;
        QCOMPARE(order, textKeysInWriteOrder + numberKeys + QStringList { "XMLVersie" });
        QCOMPARE(keys.value(0).second, QString());
        QCOMPARE(keys.value(8).second, QStringLiteral("99"));
        QCOMPARE(keys.value(9).second, QStringLiteral("0"));

        // The next opening shows the cleared field empty.
        dialog->show();
        QCOMPARE(number(QStringLiteral("ExcelFirstRow"))->text(), QString());
    }

    void cancelAndReopenShowsTheOldValues()
    {
        text("eInitgPty_Id")->setText(QStringLiteral("999"));
        number(QStringLiteral("ExcelColumnIBAN"))->setValue(30);
        dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        QVERIFY(!dialog->isVisible());
        QVERIFY(!QFile::exists(settingsFilePath(folder.path())));

        dialog->show();
        QCOMPARE(text("eInitgPty_Id")->text(), QStringLiteral("0123456789"));
        QCOMPARE(number(QStringLiteral("ExcelColumnIBAN"))->text(), QStringLiteral("7"));
        QCOMPARE(AppSettings.InitgPty_Id, QStringLiteral("0123456789"));
    }

    void restoringAMinimizedDialogKeepsItsEdits()
    {
        text("eInitgPty_Id")->setText(QStringLiteral("999"));
        number(QStringLiteral("ExcelColumnIBAN"))->setValue(30);
        dialog->move(dialog->pos() + QPoint(40, 30));
        const QPoint moved = dialog->pos();

        dialog->showMinimized();
        dialog->showNormal();

        QCOMPARE(text("eInitgPty_Id")->text(), QStringLiteral("999"));
        QCOMPARE(number(QStringLiteral("ExcelColumnIBAN"))->text(), QStringLiteral("30"));
        QCOMPARE(dialog->pos(), moved);
    }

    void failedWriteKeepsTheDialogOpen()
    {
        const QString missing = folder.filePath(QStringLiteral("missing"));
        AppSettings.SettingsFile = settingsFilePath(missing);
        text("eInitgPty_Nm")->setText(QStringLiteral("Nieuwe naam"));
        number(QStringLiteral("ExcelFirstRow"))->setValue(5);

        dialog->findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
        const RecordingPrompts::Box report { RecordingPrompts::Kind::Error,
            QStringLiteral("Unable to write to ") + settingsFilePath(missing) + QLatin1Char('.') };
        QCOMPARE(prompts.boxes, QList<RecordingPrompts::Box>({ report }));
        QVERIFY(dialog->isVisible());
        // The texts were copied before the first write failed; the numbers were not reached.
        QCOMPARE(AppSettings.InitgPty_Nm, QStringLiteral("Nieuwe naam"));
        QCOMPARE(AppSettings.ExcelFirstRow, 2);
    }

    // A settings file with two names is not split by a save: the dialog says why and stays open.
    void settingsFileWithTwoNamesKeepsTheDialogOpen()
    {
        AppSettings.SettingsFile = settingsFilePath(folder.path());
        writeSettings(AppSettings, AppSettings.SettingsFile, SettingsGroup::Creditor);
        if (!makeHardLink(AppSettings.SettingsFile, folder.filePath(QStringLiteral("Kopie.ini"))))
            QSKIP("this file system has no hard links");
        const QByteArray before = readFileBytes(AppSettings.SettingsFile);
        text("eInitgPty_Nm")->setText(QStringLiteral("Nieuwe naam"));

        dialog->findChild<QPushButton*>(QStringLiteral("btnSave"))->click();

        QCOMPARE(prompts.boxes.size(), 1);
        QCOMPARE(prompts.boxes[0].text,
            QStringLiteral(
                "Het instellingenbestand %1 heeft meer dan één naam (harde koppeling); Zelvora kan "
                "het niet bijwerken zonder die namen van elkaar te scheiden. Vervang het door een "
                "kopie met één naam en probeer opnieuw.")
                .arg(AppSettings.SettingsFile));
        QVERIFY(dialog->isVisible());
        QCOMPARE(readFileBytes(AppSettings.SettingsFile), before);
    }

    // The name and the enterprise number as they stand on the creditor's documents are saved whole and pass
    // the checks of a run.
    void typedAsOnTheDocumentsIsSavedWhole()
    {
        const QString name = QStringLiteral("Harmonie Sint-Cécilia & Vrienden vzw");
        const QString number = QStringLiteral("BE 0417.053.874");
        for (const auto& [key, typed] :
            { std::pair { "eInitgPty_Nm", name }, std::pair { "eInitgPty_Id", number } }) {
            text(key)->clear();
            typeKeys(text(key), typed);
        }
        dialog->findChild<QPushButton*>(QStringLiteral("btnSave"))->click();

        QCOMPARE(AppSettings.InitgPty_Nm, name);
        QCOMPARE(AppSettings.InitgPty_Id, number);
        const QStringList faulty = faultyCreditorFields(AppSettings);
        QVERIFY2(!faulty.contains(QStringLiteral("Naam van de schuldeiser")), qPrintable(faulty.join(u", ")));
        QVERIFY2(!faulty.contains(QStringLiteral("Ondernemingsnummer")), qPrintable(faulty.join(u", ")));
    }

    void enterAndEscapeDoNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::newRow("Enter in a text") << "eInitgPty_Nm" << int(Qt::Key_Return);
        QTest::newRow("keypad Enter in a number") << "eExcelFirstRow" << int(Qt::Key_Enter);
        QTest::newRow("Escape in a text") << "eCdtrAcct_Id_IBAN" << int(Qt::Key_Escape);
        QTest::newRow("Escape in a number") << "eExcelColumnBIC" << int(Qt::Key_Escape);
        QTest::newRow("Enter on Opslaan") << "btnSave" << int(Qt::Key_Return);
        QTest::newRow("Escape on Annuleren") << "btnCancel" << int(Qt::Key_Escape);
    }
    void enterAndEscapeDoNothing()
    {
        QFETCH(QString, field);
        QFETCH(int, key);
        auto* control = dialog->findChild<QWidget*>(field);
        control->setFocus();
        QTest::keyClick(control, Qt::Key(key));
        QVERIFY(dialog->isVisible());
        QVERIFY(!QFile::exists(settingsFilePath(folder.path())));
    }

    // A user without a mouse reaches the buttons by their access letters, or by Tab and the space bar; an Alt
    // letter that no button takes types nothing.
    void buttonsAnswerTheKeyboard_data()
    {
        QTest::addColumn<QString>("start"); // the field with the focus
        QTest::addColumn<QList<QKeySequence>>("keys");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        const QString name = QStringLiteral("eInitgPty_Nm");
        const QString last = QStringLiteral("eExcelColumnDatumHandtekening");
        QTest::newRow("Alt+O saves") << name << QList<QKeySequence> { Qt::ALT | Qt::Key_O } << true << true;
        QTest::newRow("Alt+A cancels")
            << name << QList<QKeySequence> { Qt::ALT | Qt::Key_A } << true << false;
        QTest::newRow("Alt+X types nothing")
            << name << QList<QKeySequence> { Qt::ALT | Qt::Key_X } << false << false;
        QTest::newRow("Tab from the last field, space: Annuleren")
            << last << QList<QKeySequence> { Qt::Key_Tab, Qt::Key_Space } << true << false;
        QTest::newRow("Tab twice from the last field, space: Opslaan")
            << last << QList<QKeySequence> { Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space } << true << true;
    }
    void buttonsAnswerTheKeyboard()
    {
        QFETCH(QString, start);
        QFETCH(QList<QKeySequence>, keys);
        QFETCH(bool, closed);
        QFETCH(bool, saved);
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        text("eInitgPty_Nm")->setText(QStringLiteral("Nieuw"));
        dialog->findChild<QWidget*>(start)->setFocus();
        for (const QKeySequence& key : keys)
            QTest::keySequence(QApplication::focusWidget(), key);
        QCOMPARE(text("eInitgPty_Nm")->text(), QStringLiteral("Nieuw"));
        // A button's access letter presses it as a click does, seen for a moment.
        QTRY_COMPARE(dialog->isVisible(), !closed);
        QCOMPARE(QFile::exists(settingsFilePath(folder.path())), saved);
        if (saved)
            QCOMPARE(AppSettings.InitgPty_Nm, QStringLiteral("Nieuw"));
    }

    void buttons()
    {
        const QList<QPair<QString, QRect>> expected { { "btnCancel", QRect(240, 446, 92, 30) },
            { "btnSave", QRect(339, 446, 92, 30) } };
        for (const auto& [name, geometry] : expected) {
            auto* button = dialog->findChild<QPushButton*>(name);
            QCOMPARE(button->geometry(), FormScale(formFont()).rect(geometry));
            QVERIFY(!button->icon().isNull());
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
            QVERIFY(button->focusPolicy() & Qt::TabFocus);
        }
    }

    void tabGoesThroughTheTextsThenTheNumbers()
    {
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        text("eInitgPty_Nm")->setFocus();
        QStringList order;
        for (int i = 0; i < 25; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QStringList expected { "InitgPty_Nm", "InitgPty_Id", "Cdtr_PstlAdr_AdrLine1", "Cdtr_PstlAdr_AdrLine2",
            "Cdtr_PstlAdr_Ctry", "CdtrAcct_Id_IBAN", "CdtrAgt_FinInstnId_BIC",
            "CdtrSchmeId_Id_PrvtId_Othr_Id" };
        expected << "XMLVersie" << numberKeys;
        expected.replaceInStrings(QRegularExpression("^"), "e").replaceInStrings("eXMLVersie", "cbXMLVersie");
        // Then the buttons, left to right.
        expected << "btnCancel"
                 << "btnSave";
        QCOMPARE(order, expected);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("eInitgPty_Nm"));
    }

private:
    // Key by key, as a keyboard types it; QTest's own key clicks know only ASCII.
    static void typeKeys(QWidget* widget, const QString& typed)
    {
        for (const QChar c : typed) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
            QApplication::sendEvent(widget, &release);
        }
    }

    TypingLimitEdit* text(const char* name) { return text(QLatin1String(name)); }
    TypingLimitEdit* text(const QString& name)
    {
        const QString objectName = name.startsWith(QLatin1Char('e')) ? name : QLatin1Char('e') + name;
        return dialog->findChild<TypingLimitEdit*>(objectName);
    }
    NumberEdit* number(const QString& key) { return dialog->findChild<NumberEdit*>(QLatin1Char('e') + key); }

    QTemporaryDir folder;
    RecordingPrompts prompts;
    std::unique_ptr<TfrmParameters> dialog;
};

QTEST_MAIN(TestGuiParameters)
#include "test_gui_parameters.moc"
