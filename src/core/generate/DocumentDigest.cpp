#include "core/generate/DocumentDigest.h"

#include "core/common/ZelvoraError.h"

#include <memory>
#include <string>

namespace {
// Pieces waiting, at most: the document's pieces are of a megabyte.
constexpr size_t mostPiecesWaiting = 8;
}

DocumentDigest::DocumentDigest()
    : m_thread(mostPiecesWaiting)
{
}

void DocumentDigest::add(std::string_view bytes)
{
    m_size += qint64(bytes.size());
    m_thread.post([this, piece = std::make_shared<std::string>(bytes)] { digest(*piece); });
}

void DocumentDigest::digest(std::string_view bytes)
{
    try {
        if (!m_sha256 && !m_failed)
            m_sha256.emplace();
        if (m_sha256)
            m_sha256->add(bytes);
    } catch (const ZelvoraError&) {
        m_sha256.reset();
        m_failed = true;
    }
}

std::optional<QByteArray> DocumentDigest::finish()
{
    std::optional<QByteArray> hex;
    m_thread.call([&] {
        digest({});
        try {
            if (m_sha256)
                hex = m_sha256->finish().toHex();
        } catch (const ZelvoraError&) {
            // None, and the history says it cannot record the file.
        }
    });
    return hex;
}
