#pragma once

#include <QFont>

class QWidget;

// Tahoma 8 pt where it is installed, else the system's sans-serif at 8 pt: the font of every window.
QFont formFont();

// Moves a top-level window so that it stands in the middle of its screen's free area.
void centreOnScreen(QWidget& window);
