/*
 * Computes a SHA-256 digest piece by piece through the system's CNG library. The constructor opens
 * the algorithm and then a hash on it, add feeds the hash, and finish takes the digest once, after
 * which the hash accepts no more bytes.
 */
#include "core/platform/Sha256.h"

#include "core/common/ZelvoraError.h"

#include <windows.h>

#include <bcrypt.h>

#include <algorithm>

struct Sha256::State
{
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    ~State()
    {
        // The hash goes before the provider it was made from. Either is still null when the
        // constructor threw before creating it.
        if (hash)
            BCryptDestroyHash(hash);
        if (algorithm)
            BCryptCloseAlgorithmProvider(algorithm, 0);
    }
};

namespace {
// NTSTATUS values of success are not negative.
void require(NTSTATUS status)
{
    if (status < 0)
        throw ZelvoraError(QStringLiteral("De SHA-256 van het bestand kan niet berekend worden."));
}
}

Sha256::Sha256()
    : m_state(std::make_unique<State>())
{
    require(BCryptOpenAlgorithmProvider(&m_state->algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0));
    require(BCryptCreateHash(m_state->algorithm, &m_state->hash, nullptr, 0, nullptr, 0, 0));
}

Sha256::~Sha256() = default;

void Sha256::add(std::string_view bytes)
{
    // A piece at a time within what a ULONG counts.
    constexpr size_t most = 1u << 30;
    // An empty view makes no call; 2.5 GiB go in as pieces of 1, 1 and 0.5 GiB.
    for (size_t at = 0; at < bytes.size(); at += most) {
        const size_t size = std::min(most, bytes.size() - at);
        require(BCryptHashData(
            m_state->hash, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data() + at)), ULONG(size), 0));
    }
}

QByteArray Sha256::finish()
{
    // BCryptFinishHash wants exactly the digest's length, 32 bytes for SHA-256.
    QByteArray digest(32, Qt::Uninitialized);
    require(
        BCryptFinishHash(m_state->hash, reinterpret_cast<PUCHAR>(digest.data()), ULONG(digest.size()), 0));
    return digest;
}
