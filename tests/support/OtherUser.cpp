#include "support/OtherUser.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

std::optional<OtherUser> otherUser()
{
    if (::geteuid() != 0)
        return std::nullopt;
    for (uid_t id = 61000; id < 62000; ++id) {
        if (!::getpwuid(id) && !::getgrgid(gid_t(id)))
            return OtherUser { id, gid_t(id) };
    }
    return std::nullopt;
}

bool becomeUser(const OtherUser& user)
{
    return ::setgroups(0, nullptr) == 0 && ::setresgid(user.gid, user.gid, user.gid) == 0
        && ::setresuid(user.uid, user.uid, user.uid) == 0;
}
