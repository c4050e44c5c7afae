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
    // The information box after a file has been written at filePath; the desktop program offers to show its
    // folder there.
    virtual void fileWrittenBox(const QString& text, const QString& filePath)
    {
        Q_UNUSED(filePath);
        informationBox(text);
    }
};
