#include "gui/PickerFolder.h"

QString pickerInitialFolder(const QString& editText)
{
    const qsizetype separator = editText.lastIndexOf(QLatin1Char('/'));
    if (separator < 0)
        return {};
    if (separator == 0)
        return QStringLiteral("/");
    return editText.left(separator);
}
