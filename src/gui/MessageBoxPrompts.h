#pragma once

#include "core/common/Prompts.h"

// The program's title: the program file's name without its extension. Caption of every message box.
QString programTitle();

// The caption of the button beside OK after a file has been written.
inline constexpr const char16_t* openFolderCaption = u"Map openen";

// Modal message boxes over the active window.
class MessageBoxPrompts : public Prompts
{
public:
    void errorBox(const QString& text) override;
    void informationBox(const QString& text) override;
    bool confirm(const QString& text) override;
    bool confirmDefaultNo(const QString& text) override;
    // With "Map openen" beside OK, which shows the file's folder (showFolder).
    void fileWrittenBox(const QString& text, const QString& filePath) override;
};
