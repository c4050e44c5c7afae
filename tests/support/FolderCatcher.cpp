#include "support/FolderCatcher.h"

#include <QDesktopServices>

FolderCatcher::FolderCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }

FolderCatcher::~FolderCatcher() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
