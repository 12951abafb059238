// The record of saves under way ("zapisy_w_toku.lst"): each entry added, read back and
// forgotten without the others, made absolute when recorded; whatever lies in the record's
// place is read without waiting and never written over; the copies of recorded saves are
// asked about one entry at a time, an entry stays while its copy does, and a pass over the
// record rewrites it once.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>

#include "store/FileCopy.h"
#include "store/Folders.h"
#include "store/LeftCopyQuestions.h"
#include "store/SavesUnderWay.h"
#include "store/UserFileSave.h"
#include "tests/support/CallBound.h"
#include "tests/support/LeftCopies.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempFolders.h"
#include "tests/support/WithoutFileRights.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Targets(const SavesRecord& record)
{
    std::vector<std::string> targets;
    for (const RecordedSave& save : record.saves)
        targets.push_back(save.target);
    return targets;
}

std::string Bytes(const std::string& path)
{
    std::string bytes;
    ReadOwnFile(path, std::size_t(1) << 24, bytes);
    return bytes;
}

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs in another working folder while it lives.
class InFolder {
public:
    explicit InFolder(const std::string& folder)
        : previous_(fs::current_path())
    {
        fs::current_path(folder);
    }
    ~InFolder() { fs::current_path(previous_); }

private:
    fs::path previous_;
};

}  // namespace

TEST(SavesUnderWay, EachEntryIsAddedAndForgottenAloneAndMadeAbsolute)
{
    TempFolders folders;
    const std::string a = folders.root() + "/a.sqvlm", b = folders.root() + "/b.sqvlm",
                      c = folders.root() + "/c.sqvlm";
    const std::int64_t before = std::time(nullptr);
    for (const std::string& target : {a, b, c, a})
        ASSERT_EQ(RecordSaveStarting(target), 0);
    SavesRecord record = ReadSavesRecord();
    EXPECT_EQ(record.error, 0);
    EXPECT_EQ(Targets(record), (std::vector<std::string>{a, b, c}));
    for (const RecordedSave& save : record.saves) {
        EXPECT_GE(save.recordedAt, before);
        EXPECT_LE(save.recordedAt, std::int64_t(std::time(nullptr)));
    }

    ASSERT_EQ(ForgetRecordedSaves({b}), 0);
    EXPECT_EQ(Targets(ReadSavesRecord()), (std::vector<std::string>{a, c}));
    ASSERT_EQ(ForgetRecordedSaves({folders.root() + "/nie-zapisywany.sqvlm"}), 0);
    EXPECT_EQ(Targets(ReadSavesRecord()), (std::vector<std::string>{a, c}));

    // A name given relative to the working folder is recorded with it, and found from any
    // other working folder.
    fs::create_directories(folders.root() + "/terminal");
    {
        InFolder terminal(folders.root() + "/terminal");
        ASSERT_EQ(RecordSaveStarting("klasa.sqvlm"), 0);
    }
    const std::string absolute = folders.root() + "/terminal/klasa.sqvlm";
    EXPECT_EQ(Targets(ReadSavesRecord()), (std::vector<std::string>{a, c, absolute}));
    {
        InFolder terminal(folders.root() + "/terminal");
        ASSERT_EQ(ForgetRecordedSaves({"klasa.sqvlm"}), 0);
    }
    ASSERT_EQ(ForgetRecordedSaves({a, c}), 0);
    EXPECT_TRUE(ReadSavesRecord().saves.empty());
}

TEST(SavesUnderWay, AnEarlierVersionsRecordIsReadAndItsBareNamesForgottenAlone)
{
    TempFolders folders;
    const std::string kept = folders.root() + "/szkola.sqvlm";
    Write(SavesRecordPath(), kept + std::string(1, '\0') + "klasa.sqvlm" + std::string(1, '\0'));
    SavesRecord record = ReadSavesRecord();
    EXPECT_EQ(record.error, 0);
    EXPECT_EQ(Targets(record), std::vector<std::string>{kept});
    EXPECT_EQ(record.saves[0].recordedAt, 0);
    EXPECT_EQ(record.withoutFolder, std::vector<std::string>{"klasa.sqvlm"});

    ASSERT_EQ(ForgetRecordedSaves({}), 0);
    record = ReadSavesRecord();
    EXPECT_EQ(Targets(record), std::vector<std::string>{kept});
    EXPECT_TRUE(record.withoutFolder.empty());
}

// What may lie in the record's place: read at once, refused with its own code, never written
// over, whichever call meets it.
TEST(SavesUnderWay, WhatCannotBeReadIsToldAndNeverWrittenOver)
{
    TempFolders folders;
    const std::string path = SavesRecordPath();
    const std::string header = std::string("vlm-zapisy-w-toku 2") + '\0';
    struct Case {
        const char* what;
        std::function<void()> make;
        int error;
    };
    const Case cases[] = {
        {"a folder", [&] { fs::create_directory(path); }, EISDIR},
        {"a FIFO (opened without waiting for a writer)",
         [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, EINVAL},
        {"a device", [&] { fs::create_symlink("/dev/zero", path); }, EINVAL},
        {"a link in a loop", [&] { fs::create_symlink(path, path); }, ELOOP},
        {"over-long", [&] { Write(path, std::string(kSavesRecordLimit + 1, '/')); }, EFBIG},
        {"text without a closing zero", [&] { Write(path, "to nie jest zapis programu"); }, EILSEQ},
        {"cut off in its last entry",
         [&] { Write(path, header + "1700000000" + '\0' + "/dom/a.sqvlm"); }, EILSEQ},
        {"an entry without its time", [&] { Write(path, header + "/dom/a.sqvlm" + '\0'); }, EILSEQ},
        {"a relative name in the new form",
         [&] { Write(path, header + "1700000000" + '\0' + "a.sqvlm" + '\0'); }, EILSEQ},
        {"bytes that are no UTF-8", [&] { Write(path, std::string("\xff\xfe/a\0", 5)); }, EILSEQ},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(path);
        c.make();
        const bool file = fs::is_regular_file(fs::symlink_status(path));
        const std::string bytesBefore = file ? Bytes(path) : "";
        const std::string what = path + " (" + c.what + ")";
        const SavesRecord record = Bounded("ReadSavesRecord", what, ReadSavesRecord);
        EXPECT_EQ(record.error, c.error);
        EXPECT_TRUE(record.saves.empty());
        const std::string target = folders.root() + "/x.sqvlm";
        EXPECT_EQ(Bounded("RecordSaveStarting", what, [&] { return RecordSaveStarting(target); }),
                  c.error);
        EXPECT_EQ(
            Bounded("ForgetRecordedSaves", what, [&] { return ForgetRecordedSaves({target}); }),
            c.error);
        EXPECT_FALSE(SavesRecordTrouble(c.error).empty());
        EXPECT_EQ(fs::is_regular_file(fs::symlink_status(path)), file);
        if (file) {
            EXPECT_EQ(Bytes(path), bytesBefore);
        }
    }
    fs::remove_all(path);
    EXPECT_EQ(SavesRecordTrouble(EISDIR), "w jego miejscu leży folder");
}

TEST(SavesUnderWay, AnUnreadableRecordIsRefusedWithItsCode)
{
    TempFolders folders;
    ASSERT_EQ(RecordSaveStarting(folders.root() + "/a.sqvlm"), 0);
    fs::permissions(SavesRecordPath(), fs::perms::none);
    // Bit 1: the read did not give EACCES; bit 2: the save was not refused with it.
    const int wrong = RunWithoutFileRights([&] {
        return (ReadSavesRecord().error != EACCES ? 1 : 0) |
               (RecordSaveStarting(folders.root() + "/b.sqvlm") != EACCES ? 2 : 0);
    });
    fs::permissions(SavesRecordPath(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(wrong, 0);
    const SavesRecord after = ReadSavesRecord();
    ASSERT_EQ(after.saves.size(), 1u) << "an unreadable record is never written over";
    EXPECT_EQ(after.saves[0].target, folders.root() + "/a.sqvlm");
}

TEST(SavesUnderWay, AFullDataFolderRefusesTheSaveBeforeItWrites)
{
    TempFolders folders;
    SmallDisk small(folders.dataFolder(), 64 * 1024);
    if (!small.mounted())
        GTEST_SKIP() << small.whyNotMounted();
    ASSERT_EQ(RecordSaveStarting(folders.root() + "/a.sqvlm"), 0);
    const std::string before = Bytes(SavesRecordPath());
    small.leaveFree(0);
    EXPECT_EQ(RecordSaveStarting(folders.root() + "/bardzo długa nazwa " + std::string(3000, 'x') +
                                 ".sqvlm"),
              ENOSPC);
    EXPECT_EQ(Bytes(SavesRecordPath()), before);
    small.unfill();
}

namespace {

// Answers the left-copy questions as told and keeps what was asked.
class Questions : public LeftCopyQuestions {
public:
    void tellIncomplete(const std::string& file, const std::vector<std::string>& copies) override
    {
        for (const std::string& copy : copies)
            told.push_back("niepełna " + copy + " (" + file + ")");
    }
    bool removeWholeCopy(const std::string& file, const LeftCopy& copy,
                         const std::string& keptName) override
    {
        told.push_back("pytanie " + copy.path + " (" + file + ")");
        if (whileAsked)
            whileAsked(copy, keptName);
        return remove;
    }
    void tellNotKept(const std::string& copy, const std::string&, int error) override
    {
        told.push_back("nie zachowano " + copy + " " + std::to_string(error));
    }
    void tellKeptByAnother(const std::string& file, const std::vector<std::string>& kept) override
    {
        for (const std::string& name : kept)
            told.push_back("zachowana przez innego " + name + " (" + file + ")");
    }
    void tellRemovedByAnother(const std::string& file, const std::string& copy,
                              const std::string& login) override
    {
        told.push_back("usunięta przez " + login + " " + copy + " (" + file + ")");
    }
    void tellRecordedWithoutFolder(const std::vector<std::string>& names) override
    {
        for (const std::string& name : names)
            told.push_back("bez folderu " + name);
    }

    bool remove = false;
    std::function<void(const LeftCopy&, const std::string&)> whileAsked;
    std::vector<std::string> told;
};

std::string SqliteFile(const std::string& folder)
{
    // SQLite's header and a page of zeros: what the copies' checks take for a whole file.
    const std::string path = folder + "/wzor.sqvlm";
    std::ofstream(path, std::ios::binary)
        << std::string("SQLite format 3") + '\0' + std::string(4096 - 16, '\0');
    return path;
}

}  // namespace

TEST(SavesUnderWay, TheCopiesOfRecordedSavesAreOfferedOneEntryAtATime)
{
    TempFolders folders;
    const std::string sample = SqliteFile(folders.root());
    const std::string user = folders.root() + "/dokumenty";
    fs::create_directories(user);
    // Three saves cut off: one left a copy kept on "Nie", one a copy whose kept name another
    // program takes while the question is open (the copy stays), one nothing.
    const std::string kept = user + "/klasa 1.sqvlm", stays = user + "/klasa 2.sqvlm",
                      nothing = user + "/klasa 3.sqvlm", away = folders.root() + "/brak/k.sqvlm";
    const std::string keptCopy = LeaveCopy(sample, kept), stayingCopy = LeaveCopy(sample, stays);
    ASSERT_NE(keptCopy, "");
    ASSERT_NE(stayingCopy, "");
    for (const std::string& target : {kept, stays, nothing, away})
        ASSERT_EQ(RecordSaveStarting(target), 0);

    Questions questions;
    questions.whileAsked = [&](const LeftCopy& copy, const std::string& keptName) {
        if (copy.path == stayingCopy)
            Write(keptName, "zajęta nazwa");
    };
    EXPECT_EQ(OfferCopiesOfRecordedSaves(questions), 0);
    ASSERT_EQ(questions.told.size(), 3u);
    EXPECT_EQ(questions.told[0], "pytanie " + keptCopy + " (" + kept + ")");
    EXPECT_EQ(questions.told[1], "pytanie " + stayingCopy + " (" + stays + ")");
    EXPECT_EQ(questions.told[2], "nie zachowano " + stayingCopy + " " + std::to_string(EEXIST));
    EXPECT_FALSE(fs::exists(keptCopy));
    EXPECT_TRUE(fs::exists(stayingCopy));
    // The entry whose copy stays is kept, and so is the one whose folder cannot be read now
    // (a share not mounted); the others are forgotten.
    EXPECT_EQ(Targets(ReadSavesRecord()), (std::vector<std::string>{stays, away}));

    // The next start asks about the copy still there, and only about it.
    questions.told.clear();
    questions.whileAsked = nullptr;
    EXPECT_EQ(OfferCopiesOfRecordedSaves(questions), 0);
    EXPECT_EQ(questions.told,
              std::vector<std::string>{"pytanie " + stayingCopy + " (" + stays + ")"});
    EXPECT_EQ(Targets(ReadSavesRecord()), std::vector<std::string>{away});
}

namespace {

// Counts the renames onto the record while it lives: each rewrite of the record ends in one.
class RecordRewrites {
public:
    RecordRewrites()
        : watch_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(::inotify_add_watch(watch_, FolderOf(SavesRecordPath()).c_str(), IN_MOVED_TO), 0);
    }
    ~RecordRewrites() { ::close(watch_); }

    int count()
    {
        alignas(inotify_event) char events[1 << 16];
        for (ssize_t got; (got = ::read(watch_, events, sizeof events)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                if (event->len > 0 && std::string(event->name) == kSavesUnderWayName)
                    ++count_;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return count_;
    }

private:
    int watch_;
    int count_ = 0;
};

}  // namespace

// A record holding many saves of files that are gone (a damaged or planted one) is settled
// in one pass: every entry is dealt with, and the record rewritten once, not once an entry.
TEST(SavesUnderWay, APassOverTheRecordRewritesItOnce)
{
    TempFolders folders;
    const std::string sample = SqliteFile(folders.root());
    const std::string user = folders.root() + "/dokumenty";
    fs::create_directories(user);
    const std::string withCopy = user + "/klasa 1.sqvlm", away = folders.root() + "/brak/k.sqvlm";
    const std::string copy = LeaveCopy(sample, withCopy);
    ASSERT_NE(copy, "");
    std::string bytes = std::string("vlm-zapisy-w-toku 2") + '\0';
    for (int i = 0; i < 1000; ++i)
        bytes += "1700000000" + std::string(1, '\0') + user + "/usunięty " + std::to_string(i) +
                 ".sqvlm" + '\0';
    for (const std::string& target : {withCopy, away})
        bytes += "1700000000" + std::string(1, '\0') + target + '\0';
    Write(SavesRecordPath(), bytes);
    ASSERT_EQ(ReadSavesRecord().saves.size(), 1002u);

    RecordRewrites rewrites;
    Questions questions;
    questions.remove = true;
    EXPECT_EQ(OfferCopiesOfRecordedSaves(questions), 0);
    EXPECT_EQ(questions.told, std::vector<std::string>{"pytanie " + copy + " (" + withCopy + ")"});
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(Targets(ReadSavesRecord()), std::vector<std::string>{away});
    EXPECT_EQ(rewrites.count(), 1);

    // Nothing left to forget: the record is not written.
    EXPECT_EQ(OfferCopiesOfRecordedSaves(questions), 0);
    EXPECT_EQ(Targets(ReadSavesRecord()), std::vector<std::string>{away});
    EXPECT_EQ(rewrites.count(), 1);
}

TEST(SavesUnderWay, ACopyAnotherUserKeptIsNamedOnceToTheUserWhoseSaveWasCutOff)
{
    TempFolders folders;
    const std::string sample = SqliteFile(folders.root());
    const std::string file = folders.root() + "/klasa 4b.sqvlm";
    Write(file, "plik");
    // Kept long before this save was recorded: not this save's copy.
    const std::string older = folders.root() + "/klasa 4b (kopia z przerwanego zapisu 2020-01-01 "
                                               "10.00.00).sqvlm";
    Write(older, "stara kopia");
    fs::last_write_time(older, fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
    ASSERT_EQ(RecordSaveStarting(file), 0);
    // The save is cut off at its rename; another user's save asks and keeps the copy.
    const std::string left = LeaveCopy(sample, file);
    ASSERT_NE(left, "");
    const std::string keptName = KeptCopyName(file, left);
    ASSERT_EQ(KeepLeftCopy(left, keptName), 0);

    Questions questions;
    EXPECT_EQ(OfferCopiesOfRecordedSaves(questions), 0);
    EXPECT_EQ(questions.told,
              std::vector<std::string>{"zachowana przez innego " + keptName + " (" + file + ")"});
    EXPECT_TRUE(ReadSavesRecord().saves.empty());
    questions.told.clear();
    EXPECT_EQ(OfferCopiesOfRecordedSaves(questions), 0);
    EXPECT_TRUE(questions.told.empty());
}

TEST(SavesUnderWay, ACopyIsRemovedOrKeptOnlyWhileItsLockIsHeldAgain)
{
    TempFolders folders;
    const std::string sample = SqliteFile(folders.root());
    const std::string file = folders.root() + "/klasa.sqvlm";
    for (const bool remove : {true, false}) {
        SCOPED_TRACE(remove ? "Tak" : "Nie");
        const std::string left = LeaveCopy(sample, file);
        ASSERT_NE(left, "");
        Questions questions;
        questions.remove = remove;
        // While the question is open, a save of another program takes the copy's name: it
        // holds its lock, and what it writes is not a left copy.
        int held = -1;
        questions.whileAsked = [&](const LeftCopy& copy, const std::string&) {
            held = ::open(copy.path.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
        };
        AskAboutLeftCopies(file, LeftCopiesAsked::All, questions);
        EXPECT_TRUE(fs::exists(left));
        if (!remove) {
            EXPECT_EQ(questions.told.back(), "nie zachowano " + left + " " + std::to_string(EBUSY));
        }
        ::close(held);
        EXPECT_EQ(RemoveLeftCopy(left), 0);
    }
}

TEST(SavesUnderWay, ACopyWithoutSqlitesHeaderIsToldIncompleteNeverOffered)
{
    TempFolders folders;
    const std::string zeros = folders.root() + "/zera";
    Write(zeros, std::string(64 * 1024, '\0'));
    const std::string file = folders.root() + "/klasa.sqvlm";
    const std::string left = LeaveCopy(zeros, file);
    ASSERT_NE(left, "");
    Questions questions;
    AskAboutLeftCopies(file, LeftCopiesAsked::All, questions);
    EXPECT_EQ(questions.told, std::vector<std::string>{"niepełna " + left + " (" + file + ")"});
    EXPECT_FALSE(fs::exists(left));
}

// The one save of a user's file: a record that cannot take it refuses it before anything is
// written; otherwise the target is replaced and the record forgets the save.
TEST(SavesUnderWay, TheSaveRecordsItselfOrWritesNothing)
{
    TempFolders folders;
    const std::string sample = SqliteFile(folders.root());
    const std::string target = folders.root() + "/nowy.sqvlm";
    Questions questions;
    fs::create_directory(SavesRecordPath());
    UserFileSaveResult save = SaveUserFile(sample, SaveTargetOf(LeadOf(target)), questions);
    EXPECT_EQ(save.recordError, EISDIR);
    EXPECT_FALSE(save.saved());
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(fs::is_directory(SavesRecordPath()));

    fs::remove(SavesRecordPath());
    save = SaveUserFile(sample, SaveTargetOf(LeadOf(target)), questions);
    EXPECT_TRUE(save.saved());
    EXPECT_EQ(save.forgetError, 0);
    EXPECT_EQ(Bytes(target), Bytes(sample));
    EXPECT_TRUE(ReadSavesRecord().saves.empty());
    EXPECT_TRUE(questions.told.empty());
}
