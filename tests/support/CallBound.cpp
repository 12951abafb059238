/*
 * Watches one call from a thread of its own. The constructor starts a thread that waits on the
 * condition variable for at most the given seconds. The destructor sets done_ under the mutex,
 * wakes the thread and joins it. If the wait times out first, the thread prints the test, the call
 * and the file, then ends the whole process.
 */
#include "tests/support/CallBound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

CallBound::CallBound(std::string call, std::string file, unsigned seconds)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name =
        test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("(no test)");
    watch_ = std::thread([this, name, call = std::move(call), file = std::move(file), seconds] {
        std::unique_lock lock(mutex_);
        // The predicate also covers a destructor that ran before the wait began: done_ is already
        // true, so the thread returns at once.
        if (ended_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; }))
            return;
        std::fprintf(stderr,
                     "%s: %s is still waiting after %u s on\n  %s\n(a FIFO or a device where a "
                     "file is read): the test ends here.\n",
                     name.c_str(), call.c_str(), seconds, file.c_str());
        std::fflush(stderr);
        // _Exit ends the process without running destructors or atexit handlers.
        std::_Exit(EXIT_FAILURE);
    });
}

CallBound::~CallBound()
{
    {
        const std::lock_guard lock(mutex_);
        done_ = true;
    }
    ended_.notify_one();
    // The join returns promptly, because the notified thread sees done_ and returns.
    watch_.join();
}
