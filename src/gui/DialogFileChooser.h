#pragma once

#include "gui/FileChooser.h"

#include <memory>

class QFileDialog;

// The pickers' open and save dialogs and the print dialog, each fitted to its screen as it opens.
class DialogFileChooser : public FileChooser
{
public:
    QString chooseWorkbook(QWidget* parent, const QString& initialFolder) override;
    QString chooseOutput(QWidget* parent, const QString& initialFolder) override;
    QString chooseNewWorkbook(QWidget* parent, const QString& initialFolder) override;
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;

    // The workbooks of the formats read listed, every file on choosing the second filter, and any name
    // accepted, also one that does not exist; no title of its own.
    static std::unique_ptr<QFileDialog> makeWorkbookDialog(QWidget* parent, const QString& initialFolder);
    // The single filter "*.xml", suffix "xml" added to a bare name, no question about an existing file
    // (the generate command asks that itself).
    static std::unique_ptr<QFileDialog> makeOutputDialog(QWidget* parent, const QString& initialFolder);
    // Titled "Nieuwe debiteurenlijst", the single filter "*.xlsx", suffix "xlsx" added to a bare name, the
    // dialog's own question before an existing file is chosen.
    static std::unique_ptr<QFileDialog> makeNewWorkbookDialog(QWidget* parent, const QString& initialFolder);
};
