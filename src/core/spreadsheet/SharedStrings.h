#pragma once

#include "core/platform/HugePages.h"
#include "core/spreadsheet/TextStore.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

class Progress;

// A workbook's shared string table, by index. Throws the damaged-file error when it grows beyond what the
// reader keeps of a workbook.
// The table may be filled on a thread of its own while the sheet is read: the texts added so far can be read
// (holds tells which) while more are added, as nothing added ever moves.
class SharedStrings
{
public:
    // path: the workbook's file, named in the message. The table is complete until filling starts.
    explicit SharedStrings(QString path);

    void add(QStringView text);
    // The same for a text of ASCII bytes.
    void addAscii(std::string_view ascii);
    // The texts added so far.
    qsizetype size() const { return m_size.load(std::memory_order_acquire); }
    // The text at index (below size) into text, whose memory serves again.
    void textInto(qsizetype index, QString& text) const { m_texts.textInto(reference(index), text); }
    // The text at index as its bytes when it is kept as ASCII; false otherwise.
    bool asciiText(qsizetype index, QByteArrayView& text) const
    {
        return m_texts.asciiText(reference(index), text);
    }
    // The memory the table takes: asked of a complete table, as the lists of blocks grow while it is filled.
    qint64 bytes() const { return bytesWith(size()); }

    // Another thread adds the texts from now on and tells when it is done; a reader that waits for them tells
    // progress how many there are.
    void startFilling(Progress* progress);
    // The filling thread is done, failure the error that stopped it, if any.
    void finishFilling(std::exception_ptr failure);
    // Whether the table has a text at index, once it has or is complete; throws the error that stopped the
    // filling, which comes before any error of a sheet that refers to the table.
    bool holds(qsizetype index) const { return index < size() || waitFor(index); }
    // Waits until the table is complete; throws the error that stopped the filling.
    void waitUntilComplete() const;

private:
    static constexpr int chunkBits = 18; // a huge page of references
    static constexpr size_t chunkSize = size_t(1) << chunkBits;

    quint64 reference(qsizetype index) const
    {
        return m_references[size_t(index) >> chunkBits][size_t(index) & (chunkSize - 1)];
    }
    // The memory of the texts and of count references.
    qint64 bytesWith(qsizetype count) const
    {
        return m_texts.bytes() + qint64(count) * qint64(sizeof(quint64));
    }
    void added(quint64 reference);
    bool waitFor(qsizetype index) const;

    QString m_path;
    TextStore m_texts;
    // The references in chunks, the list of chunks reserved for the most a table may hold, so that it never
    // moves under a reader.
    std::vector<HugePages::Array<quint64>> m_references;
    // Changed with every text added: on a cache line apart from the lists a reader looks at for every text.
    alignas(64) std::atomic<qsizetype> m_size = 0;

    mutable std::mutex m_fillingState;
    mutable std::condition_variable m_grown;
    bool m_filling = false;
    static constexpr qsizetype nothingAwaited = std::numeric_limits<qsizetype>::max();
    mutable std::atomic<qsizetype> m_awaited = nothingAwaited; // the index a reader waits for
    std::exception_ptr m_failure;
    Progress* m_progress = nullptr;
};
