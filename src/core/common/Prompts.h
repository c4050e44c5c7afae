#pragma once

#include <QString>

// How the core speaks to the user: the desktop program shows message boxes,
// the command-line tool prints, tests record.
class Prompts
{
public:
    virtual ~Prompts() = default;
    virtual void errorBox(const QString& text) = 0;
    virtual void informationBox(const QString& text) = 0;
    // A confirmation box with Yes and No; true only for Yes.
    virtual bool confirm(const QString& text) = 0;
    // The same for a step that can cost money: No is the answer Enter gives, as Escape does. Prompts that
    // have no default answer ask it as any confirmation.
    virtual bool confirmDefaultNo(const QString& text) { return confirm(text); }
    // The information box after a file has been written at filePath; the desktop program offers to show its
    // folder there.
    virtual void fileWrittenBox(const QString& text, const QString& filePath)
    {
        Q_UNUSED(filePath);
        informationBox(text);
    }
};
