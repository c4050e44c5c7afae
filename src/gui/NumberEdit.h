#pragma once

#include <QLineEdit>

// A whole number from 0 to 99, right-aligned, with 0 shown as an empty field. Only keystrokes that keep
// the text a non-negative number without a digit after the decimal separator are taken; "," and "." both
// stand for the locale's separator. Escape brings back the last value.
class NumberEdit : public QLineEdit
{
    Q_OBJECT
public:
    static constexpr int minimum = 0;
    static constexpr int maximum = 99;

    explicit NumberEdit(QWidget* parent = nullptr);

    // The number the text stands for, limited to 0..99; an empty field reads as 0.
    double value() const;
    // Limited to 0..99 before it is shown.
    void setValue(double value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    double m_value = 0;
};
