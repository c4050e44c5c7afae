#include "gui/DialogFileChooser.h"

#include "core/spreadsheet/WorkbookFormats.h"
#include "gui/ScreenFit.h"

#include <QFileDialog>
#include <QPrintDialog>

namespace {

std::unique_ptr<QFileDialog> makeDialog(QWidget* parent, const QString& initialFolder)
{
    auto dialog = std::make_unique<QFileDialog>(parent);
    fitOnScreenWhenShown(*dialog);
    // The widget-based dialog behaves the same on every desktop, which the pickers' rules rely on.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    if (!initialFolder.isEmpty())
        dialog->setDirectory(initialFolder);
    return dialog;
}

QString run(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::unique_ptr<QFileDialog> DialogFileChooser::makeWorkbookDialog(
    QWidget* parent, const QString& initialFolder)
{
    auto dialog = makeDialog(parent, initialFolder);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The workbooks first; every file still a choice away, as the content tells the format, not the name.
    dialog->setNameFilters({ QStringLiteral("Werkmappen (%1)").arg(readableExtensionPatterns()),
        QStringLiteral("Alle bestanden (*)") });
    return dialog;
}

std::unique_ptr<QFileDialog> DialogFileChooser::makeOutputDialog(
    QWidget* parent, const QString& initialFolder)
{
    auto dialog = makeDialog(parent, initialFolder);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(QStringLiteral("*.xml (*.xml)"));
    dialog->setDefaultSuffix(QStringLiteral("xml"));
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    return dialog;
}

std::unique_ptr<QFileDialog> DialogFileChooser::makeNewWorkbookDialog(
    QWidget* parent, const QString& initialFolder)
{
    auto dialog = makeDialog(parent, initialFolder);
    dialog->setWindowTitle(QStringLiteral("Nieuwe debiteurenlijst"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(QStringLiteral("*.xlsx (*.xlsx)"));
    dialog->setDefaultSuffix(QStringLiteral("xlsx"));
    return dialog;
}

QString DialogFileChooser::chooseWorkbook(QWidget* parent, const QString& initialFolder)
{
    return run(*makeWorkbookDialog(parent, initialFolder));
}

QString DialogFileChooser::chooseOutput(QWidget* parent, const QString& initialFolder)
{
    return run(*makeOutputDialog(parent, initialFolder));
}

QString DialogFileChooser::chooseNewWorkbook(QWidget* parent, const QString& initialFolder)
{
    return run(*makeNewWorkbookDialog(parent, initialFolder));
}

bool DialogFileChooser::choosePrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    fitOnScreenWhenShown(dialog);
    return dialog.exec() == QDialog::Accepted;
}
