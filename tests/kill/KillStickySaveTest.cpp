// A save another login writes in place: in a group folder with the sticky bit only the school
// file's owner may replace it, so "Zapisz" of the other login keeps the old content beside it,
// writes the file itself and removes the copy. That save, in the started program run as the
// other login in a process of its own, is killed on entering each system call with which it
// changes a file. After each kill the same login's program starts again and opens the file,
// every question at its preselected answer. The file is then the old one or the new one, or,
// cut off, it is named so and its old content offered and kept under a visible name; nothing
// hidden is left beside it, and the file stays its owner's.
#include "tests/main/WorkflowTestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>

#include "main/Glowna.h"
#include "store/Folders.h"
#include "tests/kill/KillHarness.h"
#include "tests/support/KillShare.h"
#include "tests/support/TracedCalls.h"
#include "tests/support/UmaskSet.h"

namespace fs = std::filesystem;

namespace {

constexpr int kOldStudents = 10;

// What the program started again was asked, as bits of its exit code.
enum Asked : int {
    kCopyOffered = 1,      // a whole copy left beside the file
    kFileNamedCutOff = 2,  // the question said that the file was cut off
    kTornCopyTold = 4,     // a copy the kill tore, told and removed
};

class KillStickySave : public WorkflowTest {
protected:
    void SetUp() override
    {
        PlayRole([this](const std::string& role) {
            SetDataFolderOverride(data);
            if (role == "again")
                return playStartAgain();
            WorkflowTest::SetUp();
            if (HasFatalFailure())
                return;
            open(file);
            ASSERT_TRUE(messages().empty()) << messages()[0].text.toStdString();
            storeStudent({"Nowak", "Jan", "55555555555"});
            window().openSet().setModified(true);
            ReadyForTheCommand();
            EndProgram(window().Zapisz1Click() ? 0 : 1);
        });
    }

    void playStartAgain()
    {
        DefaultAnswers person;
        ReadyForTheCommand();
        WorkflowTest::SetUp();
        if (HasFatalFailure())
            return;
        window().openCertificatesFile(QString::fromStdString(file));
        int asked = 0;
        for (const DialogRequest& m : person.asked()) {
            if (m.caption != "Kopia po przerwanym zapisie")
                continue;
            if (m.text.startsWith("Niepełna kopia"))
                asked |= kTornCopyTold;
            if (m.text.startsWith("Obok pliku"))
                asked |= kCopyOffered;
            if (m.text.contains("Plik jest niepełny, bo jego zapis przerwano; kopia zawiera jego "
                                "poprzednią zawartość."))
                asked |= kFileNamedCutOff;
        }
        EndProgram(asked);
    }

    // The folder, the owner's file of kOldStudents students, the saver's data folder.
    void prepare()
    {
        for (const auto& entry : fs::directory_iterator(shared))
            fs::remove_all(entry.path());
        for (const auto& entry : fs::directory_iterator(data))
            fs::remove_all(entry.path());
        StudentsFile(file, kOldStudents);
        ASSERT_EQ(::chown(file.c_str(), owner.uid, kOfficeGroup), 0);
        fs::permissions(file, fs::perms(0664));
    }

    // One run, the save killed on entering its `killAt`-th file-changing call (0: never): what
    // it left, "old", "new" or "cut off, old offered", or a failure.
    std::string run(int killAt, std::vector<ChangingCall>* calls = nullptr)
    {
        prepare();
        std::string label = "(none: ended)";
        {
            ProgramUnderTest program(folders, "save", Traced::Yes, saver);
            const TracedRun traced = program.runKilledAt(killAt);
            if (calls)
                *calls = traced.calls;
            if (traced.killed)
                label = traced.calls.back().name + " " +
                        fs::path(traced.calls.back().path).filename().string();
            else
                EXPECT_EQ(traced.exitCode, 0) << "the save did not end well";
        }
        SCOPED_TRACE(label);
        ProgramUnderTest again(folders, "again", Traced::No, saver);
        again.goOn();
        const int asked = again.exitCode();
        EXPECT_GE(asked, 0) << "the program started again: " << again.howEnded();
        return label + ": " + outcome(asked);
    }

    std::string outcome(int asked)
    {
        struct stat info {};
        EXPECT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, owner.uid) << "the file is no longer its owner's";
        EXPECT_EQ(info.st_gid, kOfficeGroup);
        EXPECT_EQ(info.st_mode & 07777, 0664u);
        std::string problem;
        const std::set<std::string> inFile = StudentsRead(file, problem, true);
        std::optional<std::set<std::string>> kept;
        for (const auto& entry : fs::directory_iterator(shared)) {
            const std::string name = entry.path().filename().string();
            EXPECT_FALSE(name.starts_with(".vlm-")) << "left hidden: " << Listing(shared);
            if (name.find(" (kopia z przerwanego zapisu ") == std::string::npos)
                continue;
            std::string torn;
            kept = StudentsRead(entry.path().string(), torn, true);
            EXPECT_EQ(torn, "") << name;
        }
        const bool whole = problem.empty();
        if (whole && inFile == newSet && !kept)
            return "new";
        if (whole && inFile == oldSet && !kept)
            return "old";
        // Killed after the new content was whole, before its copy went: the old is offered.
        if (whole && inFile == newSet && kept == oldSet && (asked & kCopyOffered))
            return "new, old offered";
        if (!whole && kept == oldSet && (asked & kCopyOffered) && (asked & kFileNamedCutOff))
            return "cut off, old offered";
        ADD_FAILURE() << "asked " << asked << ", the file: " << problem << "; the folder holds "
                      << Listing(shared);
        return "lost";
    }

    const Login owner = SystemLogin("daemon", {kOfficeGroup});
    const Login saver = SystemLogin("nobody", {kOfficeGroup});
    std::string shared = folders.root() + "/wspólne";
    std::string file = shared + "/klasa 4b.sqvlm";
    std::string data = folders.root() + "/dane nobody";
    std::set<std::string> oldSet, newSet;
    std::optional<UmaskSet> umask;
};

}  // namespace

TEST_F(KillStickySave, KilledAtEachCallOfTheSaveInPlaceTheFileIsOldOrNewOrItsCopyOffered)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the logins are played by a superuser's test";
    if (!TracingAvailable())
        GTEST_SKIP() << "the system calls are told apart on x86-64 only";
    umask.emplace(002);
    fs::permissions(folders.root(), fs::perms::all);
    fs::create_directories(shared);
    ASSERT_EQ(::chown(shared.c_str(), 0, kOfficeGroup), 0);
    fs::permissions(shared, fs::perms(03775));
    fs::create_directories(data);
    ASSERT_EQ(::chown(data.c_str(), saver.uid, saver.gid), 0);
    for (int n = 1; n <= kOldStudents; ++n)
        oldSet.insert("Uczeń" + std::to_string(n));
    newSet = oldSet;
    newSet.insert("Nowak");

    std::vector<ChangingCall> calls;
    ASSERT_EQ(run(0, &calls), "(none: ended): new");
    // The file itself is written: never renamed over, and its content goes in after the copy.
    const auto written = std::find_if(calls.begin(), calls.end(), [&](const ChangingCall& c) {
        return c.name == "write" && c.path == file;
    });
    ASSERT_NE(written, calls.end()) << "the file was not written in place";
    for (const ChangingCall& call : calls)
        EXPECT_FALSE(call.name == "rename" && call.path == file);
    const KillShare share = KillShare::FromEnvironment();
    std::vector<int> tried;
    std::map<std::string, int> outcomes;
    std::string table;
    for (int k = 1; k <= int(calls.size()) && !HasFatalFailure(); ++k)
        if (share.takes(k)) {
            tried.push_back(k);
            const std::string ran = run(k);
            table += "  " + std::to_string(k) + " " + ran + "\n";
            ++outcomes[ran.substr(ran.find(": ") + 2)];
        }
    std::cout << share.report(tried, int(calls.size()))
              << "\"Zapisz\" in place in a sticky folder: " << tried.size() << " kills; old "
              << outcomes["old"] << ", new " << outcomes["new"] << ", new with the old offered "
              << outcomes["new, old offered"] << ", cut off with the old offered "
              << outcomes["cut off, old offered"] << ", lost " << outcomes["lost"] << "\n"
              << table << std::flush;
    EXPECT_EQ(outcomes["lost"], 0);
}
