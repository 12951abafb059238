#pragma once
// Whether the started program may fork a child that goes on with its windows.
#include <string>

// "" when this program runs its GUI thread alone, as a fork needs (a lock another thread
// held would stay held in the child for ever); else why not. Qt hands parts of its painting
// (scaling pictures) to its global thread pool, whose idle threads would live on for 30 s:
// they are ended here, without handling events, which could paint again. A thread the pool
// let go may take a moment more to leave the process.
std::string WhyNoSafeFork();
