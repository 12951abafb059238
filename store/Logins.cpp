/*
 * Turns user numbers into login names through the reentrant password lookup, falling back to the
 * number.
 */
#include "store/Logins.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

std::string LoginNameOf(uid_t uid)
{
    passwd entry{};
    passwd* found = nullptr;
    // An entry needing more than this buffer makes the lookup fail, and the number is returned.
    std::vector<char> buffer(16384);
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name && *found->pw_name)
        return found->pw_name;
    return std::to_string(uid);
}

std::string OtherLoginNameOf(uid_t owner)
{
    return owner == ::geteuid() ? std::string() : LoginNameOf(owner);
}
