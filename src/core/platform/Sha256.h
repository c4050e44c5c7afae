#pragma once

#include <QByteArray>
#include <memory>
#include <string_view>

// The SHA-256 digest of bytes handed on in pieces, by the system's own cryptographic library (libcrypto on
// Linux, CNG on Windows), which uses the processor's SHA instructions where it has them: a document of 90 MB
// is hashed in a tenth of the time Qt's own code takes. Throws ZelvoraError when the library fails.
class Sha256
{
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void add(std::string_view bytes);
    // The 32 bytes of the digest of all that was added; nothing can be added after.
    QByteArray finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};
