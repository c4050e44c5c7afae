#include "gui/DateEdit.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLocale>
#include <QToolButton>

DateEdit::DateEdit(QWidget* parent)
    : QLineEdit(parent)
    , m_calendar(new QCalendarWidget(this))
    , m_dropDown(new QToolButton(this))
{
    m_calendar->setWindowFlags(Qt::Popup);
    m_calendar->setGridVisible(true);
    connect(m_calendar, &QCalendarWidget::clicked, this, &DateEdit::pick);
    connect(m_calendar, &QCalendarWidget::activated, this, &DateEdit::pick);

    // A narrow button inside the frame leaves the date room to show whole in a small field.
    m_dropDown->setObjectName(QStringLiteral("dropDown"));
    m_dropDown->setArrowType(Qt::DownArrow);
    m_dropDown->setAutoRaise(true);
    m_dropDown->setFocusPolicy(Qt::NoFocus);
    m_dropDown->setCursor(Qt::ArrowCursor);
    setTextMargins(0, 0, dropDownWidth, 0);
    connect(m_dropDown, &QToolButton::clicked, this, &DateEdit::showCalendar);
}

void DateEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    m_dropDown->setGeometry(width() - dropDownWidth - 2, 2, dropDownWidth, height() - 4);
}

QString DateEdit::displayFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // A two-digit year would read a typed date a century off.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QDate DateEdit::date() const { return QLocale().toDate(text().trimmed(), displayFormat()); }

void DateEdit::setDate(QDate date)
{
    setText(date.isValid() ? QLocale().toString(date, displayFormat()) : QString());
}

void DateEdit::showCalendar()
{
    const QDate shown = date();
    m_calendar->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
    m_calendar->adjustSize();
    m_calendar->move(mapToGlobal(QPoint(0, height())));
    m_calendar->show();
    m_calendar->setFocus();
}

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    if (altDown || event->key() == Qt::Key_F4) {
        showCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateEdit::pick(QDate date)
{
    m_calendar->hide();
    setDate(date);
    setFocus();
}
