#include "gui/TypingLimitEdit.h"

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
    QString text = edited;
    int cursor = cursorPosition();
    // A one-line edit takes pasted text up to its first line break, as the system's own edits do; a line
    // break in a value would split its line in the settings file. Only what was inserted is searched: it
    // starts after the part that the edit left unchanged.
    qsizetype unchanged = 0;
    while (unchanged < qMin(m_previous.size(), text.size()) && m_previous[unchanged] == text[unchanged])
        ++unchanged;
    for (qsizetype i = unchanged; i < cursor; ++i) {
        if (text[i] == u'\n' || text[i] == u'\r') {
            text.remove(i, cursor - i);
            cursor = int(i);
            break;
        }
    }
    if (m_capitals)
        text = text.toUpper();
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
