#include "gui/FormLook.h"

#include <QFontDatabase>
#include <QScreen>
#include <QWidget>

QFont formFont()
{
    QFont font = QFontDatabase::families().contains(QStringLiteral("Tahoma"))
        ? QFont(QStringLiteral("Tahoma"))
        : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    return font;
}

void centreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}
