#pragma once

#include <QString>

class QWidget;

// Asks the user for the workbook and for the output file. The desktop program shows file dialogs;
// widget tests answer from a script. An empty result means the user cancelled.
class FileChooser
{
public:
    virtual ~FileChooser() = default;
    virtual QString chooseWorkbook(QWidget* parent, const QString& initialFolder) = 0;
    virtual QString chooseOutput(QWidget* parent, const QString& initialFolder) = 0;
};
