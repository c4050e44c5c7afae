#include "gui/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace {

// How long after being shown a window may still learn its frame from the system (a window manager frames a
// window when it maps it); a frame that arrives later is the user's to move.
constexpr int frameArrivalMs = 3000;

QMargins knownFrame(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    return { inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
        frame.bottom() - inside.bottom() };
}

QRect freeArea(const QWidget& window)
{
    const QScreen* screen = window.screen();
    return screen ? screen->availableGeometry() : QRect();
}

// Makes window no larger than room, and lets it be made no smaller than minimum where room allows; a window
// of fixed size keeps a fixed size.
void shrinkTo(QWidget& window, QSize room, QSize minimum)
{
    const QSize size = window.size().boundedTo(room);
    const bool fixed = window.minimumSize() == window.maximumSize();
    window.setMinimumSize(minimum.boundedTo(room));
    if (fixed)
        window.setFixedSize(size);
    else
        window.resize(size);
}

// The frame rectangle of window sized inside at the middle of area, kept on it from the top left.
QPoint centredFrameOrigin(QSize inside, const QMargins& frame, const QRect& area)
{
    QRect placed(QPoint(), inside.grownBy(frame));
    placed.moveCenter(area.center());
    return { std::max(placed.left(), area.left()), std::max(placed.top(), area.top()) };
}

// Watches a window that fitOnScreen placed: moves its frame back onto the free area once the system tells the
// frame, and scrolls the field that gets the keyboard into view.
class ScreenKeeper : public QObject
{
public:
    explicit ScreenKeeper(QWidget& window)
        : QObject(&window)
        , m_window(window)
    {
        setObjectName(QStringLiteral("ScreenKeeper"));
        window.installEventFilter(this);
        connect(
            qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { showFieldSoon(now); });
    }

    static ScreenKeeper& of(QWidget& window)
    {
        auto* keeper
            = window.findChild<ScreenKeeper*>(QStringLiteral("ScreenKeeper"), Qt::FindDirectChildrenOnly);
        return keeper ? *keeper : *new ScreenKeeper(window);
    }

    // Awaits the frame of a window fitted without knowing it.
    void awaitFrame()
    {
        m_awaiting = true;
        QTimer::singleShot(frameArrivalMs, this, [this] { m_awaiting = false; });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A window made smaller keeps the field that has the keyboard in view.
        if (watched == &m_window && event->type() == QEvent::Resize)
            showFieldSoon(m_window.focusWidget());
        if (watched == &m_window && m_awaiting
            && (event->type() == QEvent::Move || event->type() == QEvent::Resize
                || event->type() == QEvent::Show)
            && !knownFrame(m_window).isNull()) {
            m_awaiting = false;
            // After the event: the system may still be moving the window.
            QTimer::singleShot(0, this, [this] { bringFrameIn(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void bringFrameIn()
    {
        const QRect area = freeArea(m_window);
        if (area.isEmpty() || area.contains(m_window.frameGeometry()))
            return;
        shrinkTo(m_window, area.size().shrunkBy(knownFrame(m_window)).expandedTo(QSize(1, 1)),
            m_window.minimumSize());
        QRect placed = m_window.frameGeometry();
        placed.moveLeft(
            std::clamp(placed.left(), area.left(), std::max(area.left(), area.right() + 1 - placed.width())));
        placed.moveTop(
            std::clamp(placed.top(), area.top(), std::max(area.top(), area.bottom() + 1 - placed.height())));
        m_window.move(placed.topLeft());
    }

    // Once the window has its size: the focus comes with its first showing, before the layout is done.
    void showFieldSoon(QWidget* field)
    {
        QTimer::singleShot(0, this, [this, later = QPointer<QWidget>(field)] { showField(later); });
    }

    // Every scroll area around field, out to the window, shows it whole (QScrollArea's own call shows an
    // edit's text cursor only).
    void showField(QWidget* field)
    {
        if (!field || field->window() != &m_window)
            return;
        for (QWidget* holder = field->parentWidget(); holder && holder != &m_window;
             holder = holder->parentWidget()) {
            auto* scroller = qobject_cast<QScrollArea*>(holder);
            if (!scroller || !scroller->widget() || !scroller->widget()->isAncestorOf(field))
                continue;
            const QRect placed(field->mapTo(scroller->widget(), QPoint()), field->size());
            scrollToShow(*scroller->horizontalScrollBar(), placed.left(), placed.right(),
                scroller->viewport()->width());
            scrollToShow(*scroller->verticalScrollBar(), placed.top(), placed.bottom(),
                scroller->viewport()->height());
        }
    }

    // From first to last, or from first where the view is smaller.
    static void scrollToShow(QScrollBar& bar, int first, int last, int shown)
    {
        if (last >= bar.value() + shown)
            bar.setValue(last + 1 - shown);
        if (first < bar.value())
            bar.setValue(first);
    }

    QWidget& m_window;
    bool m_awaiting = false;
};

// Fits a window of Qt's own as the program shows it.
class FitWhenShown : public QObject
{
public:
    explicit FitWhenShown(QWidget& window)
        : QObject(&window)
        , m_window(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Show && !event->spontaneous())
            fitOnScreen(m_window, m_window.minimumSizeHint());
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& m_window;
};

} // namespace

QMargins frameMarginsOf(const QWidget& window)
{
    if (const QMargins known = knownFrame(window); !known.isNull())
        return known;
    if (window.windowFlags() & Qt::FramelessWindowHint)
        return {};
    // The system frames its windows alike: one already framed tells.
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &window && other->isVisible() && !other->isMinimized()
            && other->screen() == window.screen())
            if (const QMargins frame = knownFrame(*other); frame.top() > 0)
                return frame;
    }
    const QStyle* style = window.style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    return { border, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window) + border, border,
        border };
}

void fitOnScreen(QWidget& window, QSize controlsReach)
{
    const QRect area = freeArea(window);
    if (area.isEmpty())
        return;
    ScreenKeeper& keeper = ScreenKeeper::of(window);
    const bool frameKnown = !knownFrame(window).isNull();
    const QMargins frame = frameMarginsOf(window);
    shrinkTo(window, area.size().shrunkBy(frame).expandedTo(QSize(1, 1)), controlsReach);
    window.move(centredFrameOrigin(window.size(), frame, area));
    if (!frameKnown)
        keeper.awaitFrame();
}

void fitOnScreenWhenShown(QWidget& window) { new FitWhenShown(window); }

QSize controlsReach(const QWidget& holder, int margin)
{
    const QRect controls = holder.childrenRect();
    return { controls.right() + 1 + margin, controls.bottom() + 1 + margin };
}

QWidget* scrolledControls(QWidget& window)
{
    auto* area = new QScrollArea(&window);
    area->setObjectName(QStringLiteral("ControlsScroller"));
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    auto* controls = new QWidget;
    area->setWidget(controls);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    return controls;
}

ControlStrip::ControlStrip(QWidget* controls, int height, QWidget* parent)
    : QScrollArea(parent)
    , m_height(height)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(controls);
    setFixedHeight(m_height);
}

void ControlStrip::resizeEvent(QResizeEvent* event)
{
    const bool scrolls = widget()->minimumWidth() > width();
    setFixedHeight(
        m_height + (scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0));
    QScrollArea::resizeEvent(event);
}
