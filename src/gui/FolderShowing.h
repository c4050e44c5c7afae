#pragma once

#include <QString>

class Prompts;

// Hands folder to the desktop's file manager (QDesktopServices, whose handler of file: addresses tests set);
// an error box says so when none takes it.
void showFolder(const QString& folder, Prompts& prompts);
