/*
 * Computes a SHA-256 digest piece by piece through OpenSSL: construct, add as often as needed,
 * then finish once. Each step's result goes through require, which turns a failure into an
 * exception.
 */
#include "core/platform/Sha256.h"

#include "core/common/ZelvoraError.h"

#include <openssl/evp.h>

struct Sha256::State
{
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    ~State() { EVP_MD_CTX_free(context); }
};

namespace {
void require(int result)
{
    if (result != 1)
        throw ZelvoraError(QStringLiteral("De SHA-256 van het bestand kan niet berekend worden."));
}
}

Sha256::Sha256()
    : m_state(std::make_unique<State>())
{
    // A context that could not be allocated counts as 0, which require refuses.
    require(m_state->context ? EVP_DigestInit_ex(m_state->context, EVP_sha256(), nullptr) : 0);
}

Sha256::~Sha256() = default;

void Sha256::add(std::string_view bytes)
{
    require(EVP_DigestUpdate(m_state->context, bytes.data(), bytes.size()));
}

QByteArray Sha256::finish()
{
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int size = 0;
    require(EVP_DigestFinal_ex(m_state->context, reinterpret_cast<unsigned char*>(digest.data()), &size));
    // The buffer fits the largest digest EVP knows; SHA-256 fills 32 bytes of it.
    digest.truncate(qsizetype(size));
    return digest;
}
