#include "gui/NumberEdit.h"

#include <QKeyEvent>
#include <QLocale>
#include <QValidator>

namespace {

QString decimalSeparator() { return QLocale().decimalPoint(); }

// Digits, optionally followed by the decimal separator and nothing after it.
class WholeNumberValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        const QString separator = decimalSeparator();
        bool separatorSeen = false;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            if (c.isDigit() && c.unicode() < 0x80 && !separatorSeen)
                continue;
            const bool isSeparator
                = c == QLatin1Char(',') || c == QLatin1Char('.') || QString(c) == separator;
            if (!isSeparator || separatorSeen || i == 0)
                return Invalid;
            separatorSeen = true;
            input.replace(i, 1, separator);
        }
        return Acceptable;
    }
};

double limited(double value) { return qBound<double>(NumberEdit::minimum, value, NumberEdit::maximum); }

} // namespace

NumberEdit::NumberEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new WholeNumberValidator(this));
}

double NumberEdit::value() const
{
    QString digits = text();
    if (digits.endsWith(decimalSeparator()))
        digits.chop(decimalSeparator().size());
    // Read as a real number so that a long row of digits clamps instead of overflowing.
    return digits.isEmpty() ? 0.0 : limited(digits.toDouble());
}

void NumberEdit::setValue(double value)
{
    m_value = limited(value);
    setText(m_value == 0 ? QString() : QString::number(m_value, 'f', 0));
}

void NumberEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        setValue(m_value);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumberEdit::focusOutEvent(QFocusEvent* event)
{
    // Leaving the field takes the typed number as the new value and shows it in its limits.
    setValue(value());
    QLineEdit::focusOutEvent(event);
}
