#pragma once

#include <QString>

// The reason a file could not be opened, read or written, for a message to the user: short Dutch words for
// the causes a user meets (not found, no permission, a folder, disk full, a name too long, ...), the number
// and the system's own words for the rest. error is an errno value.
QString systemErrorReason(int error);

// The reason given for a path that is no regular file: a pipe, a device or the like.
QString notARegularFileReason();

// The reason a file with more than one name (hard links) is not replaced: replacing one name would split it
// from the others.
QString severalNamesReason();

// A failure of a call to the system, kept until it is told to the user.
class SystemError
{
public:
    static SystemError ofErrno(int error);
    // A code of the system's own: errno on Linux, a GetLastError() value on Windows.
    static SystemError ofCode(unsigned long code);
    // The calling thread's last failure.
    static SystemError last();
    static SystemError notARegularFile();
    static SystemError severalNames();

    bool isNotFound() const;
    // A folder, a pipe, a device: anything but a regular file.
    bool isNoRegularFile() const;
    bool isAlreadyThere() const;
    QString reason() const;

private:
    // System: a code of the system's own (Windows) that no errno value stands for, told in its words.
    enum class Kind { Errno, System, NotARegularFile, SeveralNames };
    SystemError(Kind kind, int code)
        : m_kind(kind)
        , m_code(code)
    {
    }

    Kind m_kind;
    int m_code;
};
