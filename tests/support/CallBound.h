#pragma once
// A bound on a call that a fault could leave waiting for ever: a read of a FIFO nobody writes
// into, or of a device, where a file is read. While a CallBound lives, a thread of its own
// watches the clock; should the call outlast its seconds, that thread ends the test process
// at once, naming the test, the call and the file, so the test fails within seconds by name
// rather than at CTest's timeout. Only a hung call meets the bound: each is short work.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Far longer than any bounded call takes, even on a loaded machine; far shorter than the
// test's timeout.
inline constexpr unsigned kCallBoundSeconds = 10;

class CallBound {
public:
    CallBound(std::string call, std::string file, unsigned seconds = kCallBoundSeconds);
    ~CallBound();
    CallBound(const CallBound&) = delete;
    CallBound& operator=(const CallBound&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread watch_;
};

// Runs `call` (named `what`, reading `file`) under a CallBound; its result.
template <class Call>
auto Bounded(const std::string& what, const std::string& file, Call&& call)
{
    const CallBound bound(what, file);
    return call();
}
