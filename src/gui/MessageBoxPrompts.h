#pragma once

#include "core/common/Prompts.h"

// The program's title: the program file's name without its extension. Caption of every message box.
QString programTitle();

// Modal message boxes over the active window.
class MessageBoxPrompts : public Prompts
{
public:
    void errorBox(const QString& text) override;
    void informationBox(const QString& text) override;
    bool confirm(const QString& text) override;
    bool confirmDefaultNo(const QString& text) override;
};
