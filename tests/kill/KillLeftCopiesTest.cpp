// The copies a save leaves when it is killed reach the user. Each save below runs in the
// started program run as a process of its own (tests/kill/KillHarness.h), killed on entering
// each system call with which it changes a file (one kill a run), and at random moments.
// After each kill the program starts again on the same data folder and opens the file, every
// question answered with its preselected button: the student the save was writing is then in a file
// the user sees (the saved file, or a copy kept under a visible name) unless the save had not yet
// written it whole, and nothing the user had is gone. A copy the kill tore is told as incomplete,
// never offered, and nothing is left of the save's hold.
#include "tests/main/WorkflowTestSupport.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>

#include "main/Glowna.h"
#include "store/SaveHold.h"
#include "store/CertFile.h"
#include "store/Folders.h"
#include "tests/kill/KillHarness.h"
#include "tests/kill/SavesRecordCalls.h"
#include "tests/support/KillShare.h"
#include "tests/support/TracedCalls.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned kSeed = 20261212;
constexpr int kRandomKills = 100;
constexpr int kOldStudents = 10;

enum class Case {
    SavePlainFile,
    SaveAsNewName,
    FirstSaveOfNewSet,
    FirstSaveOfImportedSet,
    SaveWhileAnotherHoldsIt,
    SaveInDataFolder,
};

const char* NameOf(Case c)
{
    switch (c) {
    case Case::SavePlainFile:
        return "\"Zapisz\" of a plain file";
    case Case::SaveAsNewName:
        return "\"Zapisz jako\" under a new name";
    case Case::FirstSaveOfNewSet:
        return "first \"Zapisz\" of a new set";
    case Case::FirstSaveOfImportedSet:
        return "first \"Zapisz\" of an imported set";
    case Case::SaveWhileAnotherHoldsIt:
        return "\"Zapisz\" while another user's program holds the file";
    case Case::SaveInDataFolder:
        return "\"Zapisz\" of a file kept in the data folder";
    }
    return "";
}

std::string BaseName(const std::string& path)
{
    return fs::path(path).filename().string();
}

bool IsLeftCopyName(const std::string& name)
{
    return name.starts_with(".vlm-kopia-");
}

// The program under test's role: what it does ("save", "again", "other") in which case.
std::string Role(const char* what, Case c)
{
    return std::string(what) + " " + std::to_string(int(c));
}

// A student's personal data written straight into a working copy.
void StoreStudentIn(const std::string& working, const std::string& surname,
                    const std::string& pesel)
{
    ErrorStream es;
    const std::string table = "PESEL" + pesel;
    ASSERT_GE(iFunCheckIsStudentExists(es, working, table, true), 0) << es.str();
    ASSERT_TRUE(ReplaceStudentTable(
        es, working, table,
        {{"DANE UCZNIA", "Nazwisko_DATA_EDIT", surname}, {"DANE UCZNIA", "Imie_DATA_EDIT", "Ola"}}))
        << es.str();
}

// What one run ended in: the kill point's label and the outcome ("old", "new", "offered",
// "lost"), with what the other user's save did in its case.
struct KillRun {
    std::string label;
    std::string outcome;
    bool tornTold = false;
    std::string other;
};

class KillLeftCopies : public WorkflowTest {
protected:
    void SetUp() override
    {
        PlayRole([this](const std::string& role) {
            const std::size_t space = role.find(' ');
            playProgram(role.substr(0, space), Case(std::stoi(role.substr(space + 1))));
        });
        fs::create_directories(userFolder);
        const std::string made = folders.root() + "/szkola.sqvlm";
        std::string sql = "begin;";
        for (int n = 1; n <= kOldStudents; ++n) {
            sql += StudentSql(n);
            oldSet.insert("Uczeń" + std::to_string(n));
        }
        sql += "commit;";
        sqlite3Exec(made, sql);
        std::ifstream in(made, std::ios::binary);
        oldBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::ofstream(exportFile, std::ios::binary)
            << "<DANE SWIADECTW DLA: Cichy>\r\n<DANE UCZNIA MUZYCZNA>\r\n"
               "<Nazwisko_DATA_EDIT>Cichy\r\n<Imie_DATA_EDIT>Olaf\r\n"
               "<NumerPesel_DATA_EDIT>44444444444\r\n<Plec_DATA_COMBOBOX>kobieta\r\n"
               "</DANE UCZNIA MUZYCZNA>\r\n"
               "</KONIEC DANYCH SWIADECTW>\r\n"
               "<DANE SWIADECTW DLA: Wolny>\r\n<DANE UCZNIA MUZYCZNA>\r\n"
               "<Nazwisko_DATA_EDIT>Wolny\r\n<Imie_DATA_EDIT>Jan\r\n"
               "<NumerPesel_DATA_EDIT>45454545454\r\n<Plec_DATA_COMBOBOX>kobieta\r\n"
               "</DANE UCZNIA MUZYCZNA>\r\n"
               "</KONIEC DANYCH SWIADECTW>\r\n";
    }

    static void sqlite3Exec(const std::string& path, const std::string& sql);

    // The program under test. "save": the set the save writes open with a student added,
    // then the case's save; "again": the program started again on the data folder and the
    // file opened, every question at its preselected answer, exit code 1 when a torn copy was
    // told; "other": the other user's program (playOtherUser).
    void playProgram(const std::string& what, Case c)
    {
        if (what == "again")
            return playStartAgainAndOpen(c);
        if (what == "other")
            return playOtherUser();
        WorkflowTest::SetUp();
        if (HasFatalFailure())
            return;
        switch (c) {
        case Case::FirstSaveOfNewSet:
            window().NowyPlikToolButtonClick();
            break;
        case Case::FirstSaveOfImportedSet:
            window().NowyPlikToolButtonClick();
            dialogs.answerOpenFile(QString::fromStdString(exportFile));
            window().action("Importuj1")->trigger();
            break;
        default:
            open(target(c) == newName ? user : target(c));
        }
        ASSERT_TRUE(messages().empty()) << messages()[0].text.toStdString();
        StoreStudentIn(workingCopy(), "Nowak", "55555555555");
        window().openSet().setModified(true);
        if (target(c) == newName)
            dialogs.answerSaveFile(QString::fromStdString(newName));
        ReadyForTheCommand();
        EndProgram(command(c));
    }

    void playStartAgainAndOpen(Case c)
    {
        DefaultAnswers person;
        ReadyForTheCommand();
        WorkflowTest::SetUp();
        if (HasFatalFailure())
            return;
        const std::string file = fs::exists(target(c)) ? target(c) : user;
        if (c != Case::FirstSaveOfNewSet && c != Case::FirstSaveOfImportedSet)
            window().openCertificatesFile(QString::fromStdString(file));
        bool tornTold = false;
        for (const DialogRequest& asked : person.asked()) {
            tornTold = tornTold || asked.text.startsWith("Niepełna kopia");
            EXPECT_TRUE(asked.caption == "Kopia po przerwanym zapisie" ||
                        asked.text.startsWith("Plik\n"))
                << asked.text.toStdString();
        }
        EndProgram(tornTold ? 1 : 0);
    }

    // Opens the file before this save, adds its own student and saves when let go, every
    // question at its preselected answer. Exit code: 1 when it did not save, + 4 when it was
    // asked about a copy, + 8 when it was told that another save holds the file.
    void playOtherUser()
    {
        fs::create_directories(otherDataFolder);
        SetDataFolderOverride(otherDataFolder);
        WorkflowTest::SetUp();
        if (HasFatalFailure())
            return;
        DefaultAnswers person;
        ASSERT_TRUE(window().openCertificatesFile(QString::fromStdString(user)));
        ErrorStream es;
        StoreStudentIn(DataTmpPath(es), "Zielińska", "66666666666");
        window().openSet().setModified(true);
        ReadyForTheCommand();
        const bool saved = window().Zapisz1Click();
        bool askedAboutCopy = false, toldHeld = false;
        for (const DialogRequest& asked : person.asked()) {
            askedAboutCopy = askedAboutCopy || asked.caption == "Kopia po przerwanym zapisie";
            toldHeld = toldHeld || asked.text.startsWith(QString::fromStdString(
                                       "Plik\n" + user + "\nzapisuje w tej chwili"));
        }
        EndProgram((saved ? 0 : 1) | (askedAboutCopy ? 4 : 0) | (toldHeld ? 8 : 0));
    }

    std::string target(Case c) const
    {
        switch (c) {
        case Case::SaveAsNewName:
        case Case::FirstSaveOfNewSet:
        case Case::FirstSaveOfImportedSet:
            return newName;
        case Case::SaveInDataFolder:
            return inDataFolder;
        default:
            return user;
        }
    }

    std::set<std::string> newSetOf(Case c) const
    {
        std::set<std::string> set = {"Nowak"};
        if (c == Case::FirstSaveOfImportedSet)
            set.insert({"Cichy", "Wolny"});
        else if (c != Case::FirstSaveOfNewSet)
            set.insert(oldSet.begin(), oldSet.end());
        return set;
    }

    // The user's files as before the save, nothing a save left.
    void prepare(Case c)
    {
        // The other user's program has the file open already: it stays as that one read it.
        if (c != Case::SaveWhileAnotherHoldsIt)
            prepareFiles();
        for (const auto& entry : fs::directory_iterator(folders.dataFolder()))
            if (const std::string name = BaseName(entry.path().string());
                name.starts_with("klasa 4b") || IsLeftCopyName(name) || name == kSavesUnderWayName)
                fs::remove(entry.path());
        if (c == Case::SaveInDataFolder)
            std::ofstream(inDataFolder, std::ios::binary) << oldBytes;
    }

    static int command(Case c)
    {
        if (c == Case::SaveAsNewName) {
            FGlowna->Zapiszjako1Click();
            return 0;
        }
        return FGlowna->Zapisz1Click() ? 0 : 1;
    }

    // Whether a copy beside the target holds the whole new set: the save had written it.
    bool completeCopyLeft(Case c)
    {
        for (const auto& entry : fs::directory_iterator(fs::path(target(c)).parent_path())) {
            if (!IsLeftCopyName(BaseName(entry.path().string())))
                continue;
            std::string problem;
            if (StudentsRead(entry.path().string(), problem, true) == newSetOf(c) &&
                problem.empty())
                return true;
        }
        return false;
    }

    // The program started again on the data folder and the file opened, every question at
    // its preselected answer.
    void startAgainAndOpen(Case c, bool& tornTold)
    {
        ProgramUnderTest program(folders, Role("again", c), Traced::No);
        program.goOn();
        const int exitCode = program.exitCode();
        EXPECT_TRUE(exitCode == 0 || exitCode == 1)
            << "the program started again: exit code " << exitCode << "; its failures are above";
        tornTold = tornTold || exitCode == 1;
    }

    std::string outcome(Case c, bool completeCopy, const std::string& where)
    {
        const std::string folder = fs::path(target(c)).parent_path().string();
        std::string problem;
        const std::set<std::string> inTarget = fs::exists(target(c))
                                                   ? StudentsRead(target(c), problem, true)
                                                   : std::set<std::string>();
        // Nothing the user had is gone: the students of the file the set came from.
        const std::set<std::string> kept = StudentsRead(user, problem, true);
        bool oldThere = std::includes(kept.begin(), kept.end(), oldSet.begin(), oldSet.end());
        if (c == Case::SaveWhileAnotherHoldsIt || c == Case::SaveInDataFolder)
            oldThere =
                std::includes(inTarget.begin(), inTarget.end(), oldSet.begin(), oldSet.end());
        bool keptCopy = false, hiddenLeft = false;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = BaseName(entry.path().string());
            hiddenLeft = hiddenLeft || IsLeftCopyName(name);
            if (name.find(" (kopia z przerwanego zapisu ") == std::string::npos)
                continue;
            // Only whole copies are offered: a torn one is told and removed.
            std::string torn;
            keptCopy = keptCopy || StudentsRead(entry.path().string(), torn, true) == newSetOf(c);
            EXPECT_EQ(torn, "") << where << ": " << name;
        }
        EXPECT_FALSE(hiddenLeft) << where
                                 << ": a copy no question named stays hidden: " << Listing(folder);
        // What the killed save left of its hold went with the start.
        EXPECT_EQ(Listing(folder).find(kSaveHoldPrefix), std::string::npos)
            << where << ": " << Listing(folder);
        const bool newInTarget = problem.empty() && inTarget == newSetOf(c);
        if (oldThere && newInTarget)
            return "new";
        if (oldThere && keptCopy)
            return "offered";
        if (oldThere && !completeCopy)
            return "old";
        ADD_FAILURE() << where << ": " << (problem.empty() ? "" : problem + "; ")
                      << "the folder holds: " << Listing(folder);
        return "lost";
    }

    static std::string otherSaved(ProgramUnderTest& other)
    {
        other.goOn();
        const int exitCode = other.exitCode();
        if (exitCode < 0 || (exitCode & ~5) != 0)
            return "failed (" + std::to_string(exitCode) + ")";
        return std::string(exitCode & 1 ? "kept its changes unsaved" : "saved") +
               (exitCode & 4 ? " after the question about the copy" : "");
    }

    // One run: the save killed on entering its `killAt`-th file-changing call (0: never).
    KillRun run(Case c, int killAt, std::vector<ChangingCall>* calls = nullptr)
    {
        std::optional<ProgramUnderTest> other;
        if (c == Case::SaveWhileAnotherHoldsIt) {
            prepareFiles();
            other.emplace(folders, Role("other", c), Traced::No);
        }
        prepare(c);
        ProgramUnderTest program(folders, Role("save", c), Traced::Yes);
        const TracedRun traced = program.runKilledAt(killAt);
        if (calls)
            *calls = traced.calls;
        KillRun result;
        result.label = traced.killed ? label(traced.calls.back()) : "(none: ended)";
        if (!traced.killed) {
            EXPECT_EQ(traced.exitCode, 0) << NameOf(c) << ": the save did not end well";
        }
        const bool complete = completeCopyLeft(c);
        if (other) {
            result.other = otherSaved(*other);
            // What the killed save left of its hold on the file stops no later save, and goes
            // with one that saves (else with the start, below).
            EXPECT_FALSE(result.other.starts_with("failed"))
                << result.label << ": " << result.other;
            if (result.other.starts_with("saved")) {
                EXPECT_EQ(Listing(userFolder).find(kSaveHoldPrefix), std::string::npos)
                    << result.label << ": " << Listing(userFolder);
            }
            // Another user's save never takes this one's copy away unasked.
            if (complete && result.other.starts_with("saved")) {
                EXPECT_EQ(result.other, "saved after the question about the copy") << result.label;
            }
        }
        startAgainAndOpen(c, result.tornTold);
        result.outcome = outcome(c, complete, std::string(NameOf(c)) + ", " + result.label);
        return result;
    }

    void prepareFiles()
    {
        for (const auto& entry : fs::directory_iterator(userFolder))
            fs::remove_all(entry.path());
        std::ofstream(user, std::ios::binary) << oldBytes;
    }

    // "rename temporary of klasa 4b.sqvlm -> klasa 4b.sqvlm": the call and the file, a
    // temporary named by the file it was to become.
    std::string label(const ChangingCall& call) const
    {
        auto named = [this](const std::string& path) {
            const std::string name = BaseName(path);
            if (!IsLeftCopyName(name))
                return name;
            const auto found = temporaryOf.find(name.substr(0, 19));
            return "temporary of " + (found == temporaryOf.end() ? "?" : found->second);
        };
        return call.name + " " +
               (call.from.empty() ? named(call.path)
                                  : named(call.from) + " -> " + named(call.path));
    }

    // Learns from an uninterrupted save which file each temporary was to become.
    void learnTemporaries(const std::vector<ChangingCall>& calls)
    {
        for (const ChangingCall& call : calls)
            if ((call.name == "rename" || call.name == "link") &&
                IsLeftCopyName(BaseName(call.from)))
                temporaryOf[BaseName(call.from).substr(0, 19)] = BaseName(call.path);
    }

    std::string userFolder = folders.root() + "/dokumenty szkoły";
    std::string user = userFolder + "/klasa 4b.sqvlm";
    std::string newName = userFolder + "/klasa 4b nowa.sqvlm";
    std::string inDataFolder = folders.dataFile("klasa 4b.sqvlm");
    std::string otherDataFolder = folders.root() + "/dane drugiego użytkownika";
    std::string exportFile = folders.root() + "/eksport.snv";
    std::string oldBytes;
    std::set<std::string> oldSet;
    std::map<std::string, std::string> temporaryOf;
};

void KillLeftCopies::sqlite3Exec(const std::string& path, const std::string& sql)
{
    fs::remove(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

std::string Table(Case c, const std::vector<KillRun>& runs)
{
    std::vector<std::string> order;
    std::map<std::string, std::map<std::string, int>> byLabel;
    std::map<std::string, int> total;
    int torn = 0;
    std::map<std::string, int> other;
    for (const KillRun& r : runs) {
        if (!byLabel.count(r.label))
            order.push_back(r.label);
        ++byLabel[r.label][r.outcome];
        ++total[r.outcome];
        torn += r.tornTold;
        if (!r.other.empty())
            ++other[r.other];
    }
    std::string text = std::string(NameOf(c)) + ": " + std::to_string(runs.size()) + " runs, old " +
                       std::to_string(total["old"]) + ", new " + std::to_string(total["new"]) +
                       ", offered " + std::to_string(total["offered"]) + ", lost " +
                       std::to_string(total["lost"]) + "; torn copies told " +
                       std::to_string(torn) + "\n";
    for (const auto& [what, count] : other)
        text += "  the other user's save: " + what + " " + std::to_string(count) + "\n";
    for (const std::string& l : order) {
        text += "  " + l + ":";
        for (const auto& [o, n] : byLabel[l])
            text += " " + o + " " + std::to_string(n);
        text += "\n";
    }
    return text;
}

}  // namespace

TEST_F(KillLeftCopies, KilledAtEachSystemCallTheSaveLosesNothing)
{
    if (!TracingAvailable())
        GTEST_SKIP() << "the system calls are told apart on x86-64 only";
    for (const Case c : {Case::SaveAsNewName, Case::FirstSaveOfNewSet, Case::FirstSaveOfImportedSet,
                         Case::SaveWhileAnotherHoldsIt, Case::SaveInDataFolder}) {
        SCOPED_TRACE(NameOf(c));
        std::vector<ChangingCall> calls;
        std::vector<KillRun> runs = {run(c, 0, &calls)};
        ASSERT_EQ(runs[0].outcome, "new");
        learnTemporaries(calls);
        ASSERT_TRUE(std::any_of(calls.begin(), calls.end(),
                                [](const ChangingCall& call) { return call.name == "rename"; }));
        // The save's record is rewritten before and after its rename, and those calls are
        // killed like the others.
        const SaveRenames renames = RenamesOf(calls, target(c));
        EXPECT_TRUE(renames.recordedAround());
        // This run's share of the calls (tests/support/KillShare.h), and the rename of the
        // copy, which the check below needs.
        const KillShare share = KillShare::FromEnvironment();
        std::vector<int> tried;
        for (int k = 1; k <= int(calls.size()) && !HasFatalFailure(); ++k)
            if (share.takes(k) || k == renames.target + 1) {
                tried.push_back(k);
                runs.push_back(run(c, k));
            }
        std::cout << share.report(tried, int(calls.size())) << Table(c, runs) << std::flush;
        EXPECT_EQ(std::count_if(runs.begin(), runs.end(),
                                [](const KillRun& r) { return r.outcome == "lost"; }),
                  0);
        // Killed where its copy takes the file's name (a rename, a link for a new file), the
        // save's student is offered.
        ASSERT_GE(renames.target, 0);
        const std::string naming = label(calls[std::size_t(renames.target)]);
        const auto atRename = std::find_if(
            runs.begin(), runs.end(), [&naming](const KillRun& r) { return r.label == naming; });
        ASSERT_NE(atRename, runs.end());
        EXPECT_EQ(atRename->outcome, "offered");
    }
}

TEST_F(KillLeftCopies, KilledAtRandomMomentsNoCopyIsLostWithoutAQuestion)
{
    const Case c = Case::SavePlainFile;
    // The files prepared, the save killed `after` its start (none: not killed).
    auto save = [&](std::optional<std::chrono::microseconds> after) {
        prepare(c);
        return ProgramUnderTest(folders, Role("save", c), Traced::No).runKilledAfter(after);
    };
    double longest = 0;
    for (int i = 0; i < 3; ++i) {
        const ProgramUnderTest::TimedRun run = save(std::nullopt);
        EXPECT_EQ(run.exitCode, 0);
        longest = std::max(longest, run.seconds);
        bool torn = false;
        startAgainAndOpen(c, torn);
        ASSERT_EQ(outcome(c, false, "uninterrupted"), "new");
    }
    const KillShare share = KillShare::FromEnvironment();
    std::vector<int> tried;
    std::map<std::string, int> outcomes;
    int complete = 0, torn = 0;
    for (const KillShare::RandomKill& kill : share.randomKills(kSeed, kRandomKills, longest)) {
        if (HasFatalFailure())
            break;
        tried.push_back(kill.number);
        save(kill.after);
        const bool left = completeCopyLeft(c);
        complete += left;
        bool tornTold = false;
        startAgainAndOpen(c, tornTold);
        torn += tornTold;
        ++outcomes[outcome(c, left, "random kill " + std::to_string(kill.number))];
    }
    std::cout << share.report(tried, kRandomKills)
              << "random kills of \"Zapisz\" of a plain file: " << tried.size() << " kills, save "
              << int(longest * 1000 + 0.5) << " ms, old " << outcomes["old"] << ", new "
              << outcomes["new"] << ", offered " << outcomes["offered"] << ", lost "
              << outcomes["lost"] << "; whole copies left " << complete << ", torn copies told "
              << torn << std::endl;
    EXPECT_EQ(outcomes["lost"], 0);
}
