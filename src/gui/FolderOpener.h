#pragma once

#include <QString>

// Opens a folder in the desktop's file manager: the system's own, or a test's that records what was opened.
class FolderOpener
{
public:
    virtual ~FolderOpener() = default;
    virtual void openFolder(const QString& folder) = 0;
};

// Through QDesktopServices.
class DesktopFolderOpener : public FolderOpener
{
public:
    void openFolder(const QString& folder) override;
};
