#pragma once

#include <QString>

// The folder a file picker starts in, taken from the text of its edit: everything before the last folder
// separator ("/", and on Windows "\" too), the root kept whole ("/", "C:\"). A bare file name or an empty
// text gives an empty folder (the dialog then chooses). A plain text operation: neither the file nor the
// folder needs to exist.
QString pickerInitialFolder(const QString& editText);
