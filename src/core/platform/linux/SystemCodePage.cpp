#include "core/platform/SystemCodePage.h"

// Windows-1252, which the conversions start with, stands for the code page Linux does not have.
void useSystemAnsiCodePage() { }
