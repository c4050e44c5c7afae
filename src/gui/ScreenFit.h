#pragma once

#include <QMargins>
#include <QScrollArea>
#include <QSize>

class QWidget;

// The windows are drawn in pixels for a screen of some size; these keep every control within reach on a
// smaller one or at a larger scale factor, while at the drawn size and larger the controls keep their places.

// Places a top-level window in the middle of its screen's free area, shrunk first to that area where it is
// larger, its frame (title bar and borders) included. It cannot be made smaller than controlsReach, the size
// at which every control shows, or than the free area where that is smaller (then its controls scroll). A
// window of fixed size keeps a fixed size. Where the system tells the frame only once the window is on the
// screen, room is kept for the frame another window has, or Qt's own; when the system tells it, a frame that
// sticks out is moved back in. From then on the field that has the keyboard is scrolled into view.
void fitOnScreen(QWidget& window, QSize controlsReach);
// Fits window each time it is shown by the program (not when restored from minimized), with the controls
// reach of its layout: for the dialogs of Qt and the windows laid out by a layout.
void fitOnScreenWhenShown(QWidget& window);

// The title bar and borders the system draws around window, as far as it can be told before the system has
// placed it (see fitOnScreen).
QMargins frameMarginsOf(const QWidget& window);

// The size that the controls placed by hand on holder reach, with margin to spare right and below.
QSize controlsReach(const QWidget& holder, int margin);

// A widget for the controls of a window, placed by hand, inside a scroll area that fills the window: the
// scroll bars show only when the window is smaller than the controls reach.
QWidget* scrolledControls(QWidget& window);

// A strip of controls placed by hand, as wide as its window and of a fixed height, that scrolls sideways when
// the window is narrower than its controls reach; it grows by its scroll bar then.
class ControlStrip : public QScrollArea
{
public:
    ControlStrip(QWidget* controls, int height, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_height;
};
