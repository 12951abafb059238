#pragma once
// The permissions of a file the program makes for the user where there was none: what the
// user's umask leaves of rw-rw-rw-, as with any other program that creates a file.
#include <sys/types.h>

mode_t NewFileMode();
