#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;
class QToolButton;

// A date typed in the locale's short date format or picked from a drop-down month calendar. It may hold
// no date, and then shows nothing; the text is not checked when the field is left.
class DateEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // The date the text stands for; a null date when it stands for none.
    QDate date() const;
    // A null or invalid date empties the field.
    void setDate(QDate date);

    void showCalendar();
    QCalendarWidget* calendar() const { return m_calendar; }

    // The locale's short date format, with the year always in four digits.
    static QString displayFormat();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void pick(QDate date);

    static constexpr int dropDownWidth = 13;

    QCalendarWidget* m_calendar;
    QToolButton* m_dropDown;
};
