#include "app/TypingLimitEdit.h"

TypingLimitEdit::TypingLimitEdit(int typingLimit, bool capitals, QWidget* parent)
    : QLineEdit(parent)
    , m_typingLimit(typingLimit)
    , m_capitals(capitals)
{
    // textEdited comes before textChanged, so m_previous still holds the text the edit started from. The
    // textChanged that follows a corrected edit carries the uncorrected text, hence text() and not its
    // argument.
    connect(this, &QLineEdit::textEdited, this, &TypingLimitEdit::takeEdit);
    connect(this, &QLineEdit::textChanged, this, [this] { m_previous = text(); });
}

void TypingLimitEdit::takeEdit(const QString& edited)
{
    QString text = m_capitals ? edited.toUpper() : edited;
    int cursor = cursorPosition();
    // Only growth past the limit is refused: a longer text put in by the program may still be shortened.
    const qsizetype excess = qMin(text.size() - m_typingLimit, text.size() - m_previous.size());
    if (excess > 0) {
        // What was typed or pasted ends at the cursor; its last characters go.
        const qsizetype from = qMax<qsizetype>(0, cursor - excess);
        text.remove(from, excess);
        cursor = int(from);
    }
    if (text != edited) {
        setText(text);
        setCursorPosition(cursor);
    }
}
