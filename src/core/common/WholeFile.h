#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

// A file written whole or not at all, a piece at a time: the pieces go to a temporary file in the target's
// folder, which is then published under the target's name; a writer destroyed unpublished removes it, and the
// target stays as it was. A symbolic link stays a link; the file it points to is the target.
//
// Publishing refuses, leaving everything as it was, a target that is no regular file (a folder, a pipe, a
// device), a target that the user who runs the program may not write (whatever the folder allows), a
// read-only target (no write bit for its owner, so that the rule holds for root too), and a folder that
// cannot be written. A failure while writing is kept until then, so that the caller can finish what it has to
// tell the user first. Failures throw ZelvoraError "Unable to write to <path>: <reason>".
class WholeFileWriter
{
public:
    explicit WholeFileWriter(const QString& path);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    void write(std::string_view bytes);
    // Replaces an existing target; it keeps its permissions.
    void publishReplacing();
    // Publishes a target that does not exist yet, and never replaces one: false, with nothing written, when a
    // file of that name exists, also when it appears while the file is being published.
    bool publishNew();

private:
    enum class Publish { Replace, WithoutReplacing };
    bool publish(Publish publish);

    QString m_path;
    QByteArray m_target;
    QByteArray m_temporary;
    int m_fd = -1;
    int m_error = 0; // the first failure while creating or writing the temporary file
};

// The whole file at once.
void writeFileWhole(const QString& path, const QByteArray& bytes);
bool writeNewFileWhole(const QString& path, const QByteArray& bytes);
