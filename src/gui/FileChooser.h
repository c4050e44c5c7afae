#pragma once

#include <QString>

class QPrinter;
class QWidget;

// The system's dialogs the main window asks: for the workbook and for the output file, for the name of a new
// workbook, for a printer (or a PDF file). The desktop program shows the dialogs; widget tests answer from a
// script. An empty name or false means the user cancelled; a chooser not asked for a new workbook or a
// printer answers so.
class FileChooser
{
public:
    virtual ~FileChooser() = default;
    virtual QString chooseWorkbook(QWidget* parent, const QString& initialFolder) = 0;
    virtual QString chooseOutput(QWidget* parent, const QString& initialFolder) = 0;
    // A name for a new .xlsx workbook; the user has agreed to replace a file of that name.
    virtual QString chooseNewWorkbook(QWidget* parent, const QString& initialFolder)
    {
        Q_UNUSED(parent);
        Q_UNUSED(initialFolder);
        return {};
    }
    // Sets printer up as the user chose; true to print.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer)
    {
        Q_UNUSED(parent);
        Q_UNUSED(printer);
        return false;
    }
};
