#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own pictures, drawn in code so that no image format plugin is needed.
QPixmap logoPicture(); // 167 x 89, for the about window
QIcon programIcon(); // the window icon; zelvora.svg is the same design for the desktop entry
QIcon cancelPicture(); // red prohibition sign, 16 x 16
QIcon savePicture(); // floppy disk, 16 x 16
QIcon okPicture(); // green check mark, 16 x 16
QIcon faultPicture(); // white cross on a red disc, for a row with a fault
QIcon warningPicture(); // black "!" on an amber triangle, for a row with a warning
