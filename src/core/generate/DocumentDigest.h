#pragma once

#include "core/common/TaskThread.h"
#include "core/platform/Sha256.h"

#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <string_view>

// The size and SHA-256 of a document as it is written, the digest worked out on a thread of its own while
// the run goes on writing: each piece is copied and handed on.
class DocumentDigest
{
public:
    DocumentDigest();

    void add(std::string_view bytes);
    qint64 size() const { return m_size; }
    // In hexadecimal digits, once the last piece is added; none when the digest could not be worked out.
    std::optional<QByteArray> finish();

private:
    void digest(std::string_view bytes);

    // On the thread: made with the first piece, none once it has failed.
    std::optional<Sha256> m_sha256;
    bool m_failed = false;
    qint64 m_size = 0;
    TaskThread m_thread; // last: it ends first, while the digest it works on is still there
};
