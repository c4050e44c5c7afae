#include "support/OtherUser.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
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

bool userCanReach(const OtherUser& user, const char* path, int mode)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(becomeUser(user) && ::access(path, mode) == 0 ? 0 : 1);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)
        && WEXITSTATUS(status) == 0;
}

bool becomeUser(const OtherUser& user)
{
    return ::setgroups(0, nullptr) == 0 && ::setresgid(user.gid, user.gid, user.gid) == 0
        && ::setresuid(user.uid, user.uid, user.uid) == 0;
}
