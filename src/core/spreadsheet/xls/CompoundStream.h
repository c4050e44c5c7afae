#pragma once

#include <QByteArray>
#include <vector>

// One stream of a compound file, read where it lies in the file's bytes: its sectors, in the stream's order,
// joined into runs where they follow each other in the file (as most do).
class CompoundStream
{
public:
    struct Run
    {
        qint64 fileOffset;
        qint64 length;
    };

    // The runs lie within file.
    CompoundStream(QByteArray file, const std::vector<Run>& runs);

    qint64 size() const { return m_size; }
    qint64 remaining() const { return m_size - m_position; }
    // False, and the position kept, when position lies outside 0..size().
    bool seek(qint64 position);
    // Copies count bytes (at most remaining()) to out and moves past them.
    void read(char* out, qint64 count);
    // Appends the runs of the file that hold length bytes of this stream from position (within its size).
    void appendRuns(qint64 position, qint64 length, std::vector<Run>& runs) const;

private:
    // The run that holds position; the number of runs at the end of the stream.
    size_t runAt(qint64 position) const;

    QByteArray m_file;
    std::vector<Run> m_runs;
    // Where each run begins in the stream.
    std::vector<qint64> m_starts;
    qint64 m_size = 0;
    qint64 m_position = 0;
    size_t m_run = 0;
};
