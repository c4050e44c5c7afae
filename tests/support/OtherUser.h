#pragma once

#include <optional>
#include <sys/types.h>

// A user other than the one who runs the tests, to try what root would be allowed anyway (CI runs as root).
// It is only a user and group id that no account uses: the kernel needs no account for its checks, so
// nothing is added to the system and nothing is left behind.
struct OtherUser
{
    uid_t uid;
    gid_t gid;
};

// Nothing when the tests do not run as root: then no other user can be taken.
std::optional<OtherUser> otherUser();

// Whether that user may access path as mode (R_OK, X_OK, ...) asks: a source or build folder inside one that
// is closed to others (a private temporary folder, a home) keeps the user out.
bool userCanReach(const OtherUser& user, const char* path, int mode);

// In a child process: becomes that user, with no supplementary groups, for the rest of its life.
bool becomeUser(const OtherUser& user);
