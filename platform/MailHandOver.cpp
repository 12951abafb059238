#include "platform/MailHandOver.h"

#include <QSocketNotifier>
#include <QTimer>

#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Waits for the process on a thread of its own, so it leaves no zombie; nobody hears of it.
void ReapLater(pid_t pid)
{
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

// One xdg-email under way. Its process descriptor becomes readable when it ends, and the
// event loop watches it, so its end is taken up on the GUI thread without a wait.
class HandOver : public QObject {
public:
    HandOver(pid_t pid, int processFd, std::function<void(bool)> answered, QObject* context)
        : QObject(context)
        , pid_(pid)
        , processFd_(processFd)
        , answered_(std::move(answered))
        , ended_(processFd, QSocketNotifier::Read, this)
    {
        connect(&ended_, &QSocketNotifier::activated, this, &HandOver::collect);
    }
    ~HandOver() override
    {
        if (pid_ > 0)
            ReapLater(pid_);
        ended_.setEnabled(false);
        ::close(processFd_);
    }
    HandOver(const HandOver&) = delete;
    HandOver& operator=(const HandOver&) = delete;

private:
    void collect()
    {
        int status = 0;
        const pid_t ended = ::waitpid(pid_, &status, WNOHANG);
        if (ended == 0 || (ended < 0 && errno == EINTR))
            return;
        pid_ = 0;
        ended_.setEnabled(false);
        const bool taken = ended > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // The answer may open a message box, whose event loop must not come back here.
        const std::function<void(bool)> answered = std::move(answered_);
        deleteLater();
        answered(taken);
    }

    pid_t pid_;
    int processFd_;
    std::function<void(bool)> answered_;
    QSocketNotifier ended_;
};

pid_t StartXdgEmail(const MailMessage& m)
{
    std::vector<std::string> args = {"xdg-email", "--utf8",
                                     "--subject", m.subject.toStdString(),
                                     "--body",    m.body.toStdString()};
    if (!m.attachmentPath.isEmpty()) {
        args.push_back("--attach");
        args.push_back(m.attachmentPath.toStdString());
    }
    args.push_back(m.recipient.toStdString());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    return ::posix_spawnp(&pid, "xdg-email", nullptr, nullptr, argv.data(), environ) == 0 ? pid
                                                                                          : -1;
}

}  // namespace

void HandOverMail(const MailMessage& message, QObject* context,
                  std::function<void(bool taken)> answered)
{
    const pid_t pid = StartXdgEmail(message);
    if (pid < 0) {
        QTimer::singleShot(0, context, [answered = std::move(answered)] { answered(false); });
        return;
    }
    const int processFd = int(::syscall(SYS_pidfd_open, pid, 0));
    if (processFd < 0) {
        // A kernel that cannot watch a process (before 5.3) cannot tell its answer either:
        // the message counts as taken over.
        ReapLater(pid);
        QTimer::singleShot(0, context, [answered = std::move(answered)] { answered(true); });
        return;
    }
    new HandOver(pid, processFd, std::move(answered), context);
}
