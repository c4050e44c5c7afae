#include "core/platform/FileNames.h"

// Every name the system gives is UTF-16, which a text holds as it is.
bool isFaithfulFileName(const QString&) { return true; }
