#include "gui/DialogFileChooser.h"
#include "gui/PickerFolder.h"

#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The dialog's own OK path, as if the user pressed its button.
void press(QDialog& dialog) { dialog.accept(); }

} // namespace

class TestGuiPickers : public QObject
{
    Q_OBJECT
private slots:
    void initialFolder_data()
    {
        QTest::addColumn<QString>("editText");
        QTest::addColumn<QString>("folder");
        QTest::newRow("file in a folder") << "/data/debtors.xlsx"
                                          << "/data";
        QTest::newRow("file in the root") << "/debtors.xlsx"
                                          << "/";
        QTest::newRow("deeper, folder with a dot") << "/home/an/lijsten.2014/leden"
                                                   << "/home/an/lijsten.2014";
        QTest::newRow("trailing separator") << "/data/"
                                            << "/data";
        QTest::newRow("relative path") << "data/debtors.xlsx"
                                       << "data";
        QTest::newRow("bare name") << "debtors.xlsx"
                                   << "";
        QTest::newRow("empty") << ""
                               << "";
#ifdef Q_OS_WIN
        QTest::newRow("backslashes") << "C:\\Users\\An\\leden.xlsx"
                                     << "C:\\Users\\An";
        QTest::newRow("file in a drive's root") << "C:\\leden.xlsx"
                                                << "C:\\";
#endif
    }
    void initialFolder()
    {
        QFETCH(QString, editText);
        QFETCH(QString, folder);
        QCOMPARE(pickerInitialFolder(editText), folder);
    }

    void workbookDialogListsWorkbooksAndAcceptsAnyName()
    {
        QTemporaryDir folder;
        auto dialog = DialogFileChooser::makeWorkbookDialog(nullptr, folder.path());
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(dialog->fileMode(), QFileDialog::AnyFile);
        QCOMPARE(dialog->directory().absolutePath(), folder.path());
        QCOMPARE(dialog->defaultSuffix(), QString());
        // The workbooks of every format read, and every file a choice away.
        QCOMPARE(dialog->nameFilters(),
            QStringList(
                { QStringLiteral("Werkmappen (*.xls *.xlsx *.ods)"), QStringLiteral("Alle bestanden (*)") }));

        dialog->open();
        dialog->selectFile(QStringLiteral("not there yet.xlsx"));
        press(*dialog);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(
            dialog->selectedFiles(), QStringList({ folder.filePath(QStringLiteral("not there yet.xlsx")) }));
    }

    void outputDialogAddsXmlAndAsksNothing()
    {
        QTemporaryDir folder;
        QFile existing(folder.filePath(QStringLiteral("old.xml")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();

        auto dialog = DialogFileChooser::makeOutputDialog(nullptr, folder.path());
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog->nameFilters(), QStringList({ QStringLiteral("*.xml (*.xml)") }));
        QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));

        dialog->open();
        dialog->selectFile(QStringLiteral("result"));
        press(*dialog);
        QCOMPARE(dialog->selectedFiles(), QStringList({ folder.filePath(QStringLiteral("result.xml")) }));

        // An existing file is taken without a question: the dialog closes at once.
        dialog->open();
        dialog->selectFile(QStringLiteral("old.xml"));
        press(*dialog);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->selectedFiles(), QStringList({ existing.fileName() }));
    }

    void noInitialFolderLeavesTheDialogsOwnChoice()
    {
        const QString ownChoice = QFileDialog().directory().absolutePath();
        QCOMPARE(
            DialogFileChooser::makeWorkbookDialog(nullptr, QString())->directory().absolutePath(), ownChoice);
    }
};

QTEST_MAIN(TestGuiPickers)
#include "test_gui_pickers.moc"
