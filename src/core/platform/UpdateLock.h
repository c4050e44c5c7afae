#pragma once

#include <QString>
#include <QtGlobal>

// While it lives, no other Zelvora updates the file at path: two runs that update one file take turns. None
// where the lock cannot be had (the update that follows reports its own failure). Linux: an exclusive
// advisory lock on the file's folder (the file itself is replaced by the update); none where the file system
// locks no folder opened for reading (NFS). Windows: LockFileEx on "<name>.lock" beside it, a hidden file
// that stays.
class UpdateLock
{
public:
    explicit UpdateLock(const QString& path);
    ~UpdateLock();
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;

private:
    qintptr m_handle; // a descriptor on Linux, a HANDLE on Windows; -1 for none
};
