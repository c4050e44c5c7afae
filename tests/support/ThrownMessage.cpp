#include "support/ThrownMessage.h"

#include "core/common/ZelvoraError.h"

QString thrownMessage(const std::function<void()>& call)
{
    try {
        call();
    } catch (const ZelvoraError& error) {
        return error.message();
    }
    return {};
}
