#include "gui/PickerFolder.h"

#include "core/platform/FileNames.h"

QString pickerInitialFolder(const QString& editText)
{
    const qsizetype separator = lastSeparator(editText);
    if (separator < 0)
        return {};
    const QString folder = editText.left(separator);
    // The root keeps its separator: "/" on Linux, "C:\" on Windows ("C:" alone is a folder of that drive).
    if (folder.isEmpty() || folder.endsWith(u':'))
        return editText.left(separator + 1);
    return folder;
}
