#pragma once
// Login names of the system's users, for questions and messages about another login's files.
#include <sys/types.h>

#include <string>

// The login name of user `uid`; its number when the system knows no name.
std::string LoginNameOf(uid_t uid);

// `owner`'s login name when `owner` is another login than this program's user; "" otherwise.
std::string OtherLoginNameOf(uid_t owner);
