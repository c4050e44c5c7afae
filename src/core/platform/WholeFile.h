#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <string_view>

// A file written whole or not at all, a piece at a time: the pieces go to a temporary file in the target's
// folder, which is then published under the target's name; a writer destroyed unpublished removes it, and the
// target stays as it was. A symbolic link stays a link; the file it points to is the target.
//
// On Linux the temporary file has no name until it is published, where the file system allows (O_TMPFILE), so
// that a run killed meanwhile leaves nothing behind. Where it does not, and on Windows, it is named after the
// process (".zelvora-<pid>-<random>.tmp"); such a file is removed when the program is ended by SIGINT,
// SIGTERM or SIGHUP (on Windows: Ctrl+C, Ctrl+Break, its console closed) (installTemporaryFileCleanup), and a
// later writer in the same folder removes those of processes that no longer run, once they have not been
// written for an hour. On Windows the target is replaced by ReplaceFileW, which keeps its attributes and ACL,
// and a new file is moved into place with MoveFileExW.
//
// Publishing refuses, leaving everything as it was, a target that is no regular file (a folder, a pipe, a
// device), a target with more than one name (hard links, which replacing would split), a target that the
// user who runs the program may not write (whatever the folder allows), a read-only target (no write bit for
// its owner, so that the rule holds for root too), and a folder that cannot be written. A replaced target
// keeps its mode, its owner and group (where the process may set them), its ACL and its other extended
// attributes. A failure while writing is kept until then, so that the caller can finish what it has to tell
// the user first. Failures throw ZelvoraError "Unable to write to <path>: <reason>".
class WholeFileWriter
{
public:
    // Named: the temporary file is named from the start, as where the file system has no unnamed files.
    enum class Temporary { Unnamed, Named };

    explicit WholeFileWriter(const QString& path, Temporary temporary = Temporary::Unnamed);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    void write(std::string_view bytes);
    // Replaces an existing target.
    void publishReplacing();
    // Publishes a target that does not exist yet, and never replaces one: false, with nothing written, when a
    // file of that name exists, also when it appears while the file is being published.
    bool publishNew();

private:
    // What each system needs to keep of the file being written.
    struct State;
    std::unique_ptr<State> m_state;
};

// The whole file at once.
void writeFileWhole(const QString& path, const QByteArray& bytes);
bool writeNewFileWhole(const QString& path, const QByteArray& bytes);

// Makes SIGINT, SIGTERM and SIGHUP (Windows: the console's Ctrl+C, Ctrl+Break and close) remove the named
// temporary files of the writers still at work before the program ends as it would have without; a signal
// the program was started to ignore stays ignored. Called once, at the start of a program.
void installTemporaryFileCleanup();
