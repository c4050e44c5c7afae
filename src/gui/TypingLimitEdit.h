#pragma once

#include <QLineEdit>

// A one-line edit whose limit holds only for what the user types or pastes: a longer text put in by the
// program is shown whole. Pasted text stops at its first line break. Optionally turns every typed letter
// into a capital.
class TypingLimitEdit : public QLineEdit
{
    Q_OBJECT
public:
    TypingLimitEdit(int typingLimit, bool capitals, QWidget* parent = nullptr);

    int typingLimit() const { return m_typingLimit; }
    bool capitals() const { return m_capitals; }

private:
    void takeEdit(const QString& edited);

    int m_typingLimit;
    bool m_capitals;
    QString m_previous; // the text before the user's last edit
};
