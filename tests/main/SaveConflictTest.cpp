// Two users with one certificates file on a shared folder: "Zapisz" and "Zapisz jako" ask
// before replacing a file that changed on disk since this program opened or last saved it,
// name the change, and "Nie" leaves the file and the working copy as they are.
#include "tests/main/WorkflowTestSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>

#include "main/Glowna.h"
#include "store/CertFile.h"
#include "store/FileCopy.h"
#include "store/SaveHold.h"

namespace fs = std::filesystem;

namespace {

// 2026-01-02 03:04:05 UTC and one second later.
constexpr time_t kOpened = 1767323045;
// kChanged is one second after kOpened. A file stamped with it and left otherwise alone differs
// from the opened one only in modification time, which is what the "only touched" case needs.
constexpr time_t kChanged = kOpened + 1;

// Sets both the access and the modification time to `when`, with zero nanoseconds. If utimensat
// fails, the ASSERT_EQ ends only this helper, and the caller goes on.
void SetModified(const std::string& path, time_t when)
{
    // utimensat reads the first entry as the access time and the second as the modification time.
    // Flags 0 follows a symbolic link at the path.
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class SaveConflict : public WorkflowTest {
protected:
    // Steps run in order. TZ is set to UTC before the open, so the times the program prints in its
    // question match the fixed strings in kChanges on any machine. The school file's time is
    // stamped before the open so the program records kOpened as the time it opened. Finally a
    // student is stored and the set is marked modified, so Zapisz1Click has changes to write.
    void SetUp() override
    {
        WorkflowTest::SetUp();
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        writeStudentFile(school, "PESEL11111111111", "Adamski");
        // otherSave plays another user's save of the same file: another table and surname, and a
        // larger size.
        writeStudentFile(otherSave, "PESEL22222222222", "Nowak");
        SetModified(school, kOpened);
        // The queued path is taken by the open button's file dialog on the next line.
        dialogs.answerOpenFile(QString::fromStdString(school));
        window().OtworzPlikToolButtonClick();
        storeStudent({"Wiśniewska", "Ola", "55555555555"});
        window().openSet().setModified(true);
    }

    // The check must return 0, and bFunSaveCertData must then write the rows under `table`. On
    // failure the ErrorStream text is attached to the assertion message.
    static void writeStudentFile(const std::string& path, const std::string& table,
                                 const std::string& surname)
    {
        ErrorStream es;
        ASSERT_EQ(iFunCheckIsStudentExists(es, path, table, true), 0) << es.str();
        std::vector<FieldRecord> rows = {{"DANE UCZNIA", "Nazwisko_DATA_EDIT", surname}};
        // Another user's file is larger: its size differs from the one opened.
        if (surname == "Nowak")
            rows.push_back(
                {"KLASA I MUZYCZNA", "ZMIENNA_Uwagi_STR2_DATA_MEMO", std::string(9000, 'u')});
        ASSERT_TRUE(bFunSaveCertData(es, path, table, rows)) << es.str();
    }

    // The exact first message expected for a change: a fixed text around the school path and the
    // list of changes, which `change` supplies in the form each kChanges entry returns.
    std::string question(const std::string& change) const
    {
        return "Plik\n" + school +
               "\nzmienił się na dysku, odkąd program go otworzył lub ostatnio zapisał:\n" +
               change +
               "\n\nMógł go zapisać inny użytkownik albo ten program na innym komputerze. "
               "Zastąpienie pliku "
               "usunie zmiany, które ktoś inny w nim zapisał.\n\nCzy mimo to zastąpić plik danymi "
               "z programu?";
    }

    std::string school = folders.root() + "/szkola.sqvlm";
    std::string otherSave = folders.root() + "/zapis innego.sqvlm";
};

// One way the file can change on disk. `change` performs it, and `named` returns the list of
// changes the question must show. The test calls `named` before `change`, so Size(file) still
// reads the size as opened.
struct ChangeCase {
    const char* name;
    std::function<void(const std::string& file, const std::string& otherSave)> change;
    std::function<std::string(const std::string& file, const std::string& otherSave)> named;
};

// Size in bytes followed by " B", the form the question uses. fs::file_size throws if the path is
// missing.
std::string Size(const std::string& path)
{
    return std::to_string(fs::file_size(path)) + " B";
}

const ChangeCase kChanges[] = {
    {"another instance saved",
     [](const std::string& file, const std::string& other) {
         // The whole file is replaced by the other save and stamped one second later, so the
         // expected text names the replacement, both sizes, both times and the content.
         ASSERT_EQ(CopyFileReplacing(other, file), 0);
         SetModified(file, kChanged);
     },
     [](const std::string& file, const std::string& other) {
         return "- plik został zastąpiony innym plikiem\n- rozmiar: był " + Size(file) + ", jest " +
                Size(other) +
                "\n- czas modyfikacji: był 2026-01-02 03:04:05, jest 2026-01-02 03:04:06\n"
                "- zawartość pliku jest inna";
     }},
    {"bytes written in place, size and time kept",
     [](const std::string& file, const std::string&) {
         // The last byte is overwritten in place, so the length stays. The time is then set back
         // to kOpened, so only the content line is expected.
         std::fstream bytes(file, std::ios::binary | std::ios::in | std::ios::out);
         bytes.seekp(-1, std::ios::end);
         bytes.put('\x5A');
         bytes.close();
         SetModified(file, kOpened);
     },
     [](const std::string&, const std::string&) {
         return std::string("- zawartość pliku jest inna");
     }},
    {"only touched",
     [](const std::string& file, const std::string&) { SetModified(file, kChanged); },
     [](const std::string&, const std::string&) {
         return std::string(
             "- czas modyfikacji: był 2026-01-02 03:04:05, jest 2026-01-02 03:04:06");
     }},
};

}  // namespace

TEST_F(SaveConflict, SaveAsksBeforeReplacingAFileChangedSinceItWasOpened)
{
    const std::string opened = ReadFile(school);
    for (const ChangeCase& c : kChanges) {
        // Each change is tried with "Nie" first and then "Tak". The file is restored and reopened
        // between them.
        for (const Answer answer : {Answer::No, Answer::Yes}) {
            SCOPED_TRACE(std::string(c.name) + (answer == Answer::Yes ? ", Tak" : ", Nie"));
            // The file as opened, then the other's change.
            const std::string expectedChange = c.named(school, otherSave);
            c.change(school, otherSave);
            // Snapshots of the changed file and of the working copy, so the test can check that
            // "Nie" leaves both untouched.
            const std::string changed = ReadFile(school);
            const std::string working = ReadFile(workingCopy());
            dialogs.clearRequests();
            // Answers are consumed in order. The first answers the question. The Ok answers the
            // "not saved" notice, which appears only after "Nie".
            dialogs.answerMessage(answer);
            if (answer == Answer::No)
                dialogs.answerMessage(Answer::Ok);

            // Zapisz1Click returns true only when it wrote the file.
            EXPECT_EQ(window().Zapisz1Click(), answer == Answer::Yes);

            // "Nie" is told the way out.
            ASSERT_EQ(messages().size(), answer == Answer::No ? 2u : 1u);
            EXPECT_EQ(messages()[0].text.toStdString(), question(expectedChange));
            EXPECT_EQ(messages()[0].caption, "Zapisz");
            EXPECT_EQ(messages()[0].icon, MsgIcon::Warning);
            EXPECT_EQ(messages()[0].buttons, MsgButtons::YesNo);
            EXPECT_EQ(messages()[0].defaultButton, Answer::No);
            // The working copy stays unchanged for either answer. After "Tak" it is exactly what
            // the file now holds.
            EXPECT_TRUE(ReadFile(workingCopy()) == working);
            if (answer == Answer::No) {
                EXPECT_EQ(messages()[1].text.toStdString(), NotSavedText(school));
                EXPECT_EQ(messages()[1].caption, "Zapisz");
                EXPECT_EQ(messages()[1].icon, MsgIcon::Information);
                EXPECT_EQ(messages()[1].buttons, MsgButtons::Ok);
                EXPECT_TRUE(ReadFile(school) == changed);
                EXPECT_TRUE(window().openSet().modified());
                // Asked again at the next save: nothing was decided.
                dialogs.clearRequests();
                // answerMessage returns the dialogs, so the two answers are queued in one chain.
                dialogs.answerMessage(Answer::No).answerMessage(Answer::Ok);
                EXPECT_FALSE(window().Zapisz1Click());
                // Again a question and a notice: the change on disk is still seen, since nothing
                // was written.
                EXPECT_EQ(messages().size(), 2u);
            } else {
                // After "Tak" the file holds the working copy and the set is no longer modified.
                EXPECT_TRUE(ReadFile(school) == working);
                EXPECT_FALSE(window().openSet().modified());
                // The program's own save is no change of another's.
                dialogs.clearRequests();
                // After its own save, a second save shows no question and still returns true.
                EXPECT_TRUE(window().Zapisz1Click());
                EXPECT_TRUE(messages().empty());
            }
            // Back to the file as opened for the next case.
            std::ofstream(school, std::ios::binary | std::ios::trunc) << opened;
            SetModified(school, kOpened);
            window().openSet().setModified(false);
            dialogs.answerOpenFile(QString::fromStdString(school));
            window().OtworzPlikToolButtonClick();
            storeStudent({"Wiśniewska", "Ola", "55555555555"});
            window().openSet().setModified(true);
        }
    }
}

TEST_F(SaveConflict, AnUnchangedFileIsSavedWithoutAQuestion)
{
    // With the file untouched since SetUp, the save asks nothing and writes the working copy.
    EXPECT_TRUE(window().Zapisz1Click());
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(ReadFile(school) == ReadFile(workingCopy()));
}

TEST_F(SaveConflict, SaveAsOverTheOpenFileChangedMeanwhileAsksToo)
{
    // The copy is not restamped, yet the replacement is still reported.
    ASSERT_EQ(CopyFileReplacing(otherSave, school), 0);
    const std::string changed = ReadFile(school);
    // Answers in order: the save dialog gets the school path, "Tak" answers the replace question,
    // "Nie" answers the change question, and Ok closes the notice.
    dialogs.answerSaveFile(QString::fromStdString(school))
        .answerMessage(Answer::Yes)
        .answerMessage(Answer::No)
        .answerMessage(Answer::Ok);

    window().Zapiszjako1Click();

    ASSERT_EQ(messages().size(), 3u);
    EXPECT_EQ(messages()[0].text, ReplaceQuestionText(school));
    // Only the start is compared, because the size and time lines depend on the copy made just
    // above.
    EXPECT_TRUE(messages()[1].text.startsWith(QString::fromStdString(
        "Plik\n" + school +
        "\nzmienił się na dysku, odkąd program go otworzył lub ostatnio zapisał:\n"
        "- plik został zastąpiony innym plikiem\n")))
        << messages()[1].text.toStdString();
    EXPECT_EQ(messages()[2].text.toStdString(), NotSavedText(school));
    EXPECT_TRUE(ReadFile(school) == changed);
}

// Another save of this program holds the file (store/SaveHold.h): "Zapisz" and "Zapisz jako"
// wait for it briefly, then say that the file is being saved and the way out, write nothing
// and keep the changes; once that save ends, the file is saved. Who holds it is known from
// its lock: here this test's own process (the logins of other processes: SaveRace).
TEST_F(SaveConflict, ASaveWhileAnotherHoldsTheFileIsToldAndWritesNothing)
{
    const std::string opened = ReadFile(school);
    // The same hold is tried against "Zapisz" and against "Zapisz jako".
    for (const bool saveAs : {false, true}) {
        SCOPED_TRACE(saveAs ? "Zapisz jako" : "Zapisz");
        dialogs.clearRequests();
        {
            // The hold lives only inside this block, so it covers the save below and ends before
            // the messages are checked.
            const SaveHold other(KeptFolder::Open(FolderOf(school)), school);
            // The hold must be obtained by this object, not found already held.
            ASSERT_FALSE(other.heldByAnother());
            if (saveAs) {
                // Asked first, whether to replace the file: no hold while a question waits.
                dialogs.answerSaveFile(QString::fromStdString(school))
                    .answerMessage(Answer::Yes)
                    .answerMessage(Answer::Ok);
                window().Zapiszjako1Click();
            } else {
                // Only the notice's Ok is queued. The file is unchanged, so no change question
                // comes first.
                dialogs.answerMessage(Answer::Ok);
                EXPECT_FALSE(window().Zapisz1Click());
            }
        }
        // The messages are copied after the hold has ended.
        const std::vector<DialogRequest> shown = messages();
        ASSERT_EQ(shown.size(), saveAs ? 2u : 1u);
        if (saveAs) {
            EXPECT_EQ(shown[0].text, ReplaceQuestionText(school));
        }
        const DialogRequest& told = shown.back();
        EXPECT_EQ(told.text.toStdString(),
                  "Plik\n" + school +
                      "\nzapisuje w tej chwili inny użytkownik albo ten program uruchomiony w "
                      "innym oknie lub na innym komputerze.\n\nTwój zapis nie został wykonany. "
                      "Nic nie przepadło: wszystkie zmiany pozostają w programie. Zapisz je w "
                      "innym miejscu poleceniem \"Zapisz jako\", na przykład w swoim folderze "
                      "domowym.\n\nMożesz też spróbować zapisać plik ponownie za chwilę. Jeśli "
                      "tamten zapis zmieni plik, program pokaże, co się w nim zmieniło, i zapyta, "
                      "czy go zastąpić.");
        EXPECT_EQ(told.caption, "Zapisz");
        EXPECT_EQ(told.icon, MsgIcon::Warning);
        EXPECT_EQ(told.buttons, MsgButtons::Ok);
        // Nothing is written, the changes stay pending, and "Zapisz jako" does not switch the
        // current path.
        EXPECT_TRUE(ReadFile(school) == opened);
        EXPECT_TRUE(window().openSet().modified());
        EXPECT_EQ(window().currentPath().toStdString(), school);
    }
    // The hold gone, the save goes through unasked.
    dialogs.clearRequests();
    EXPECT_TRUE(window().Zapisz1Click());
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(ReadFile(school) == ReadFile(workingCopy()));
    // symlink_status makes even a dangling link at the hold path count, so the check shows the
    // hold left nothing behind.
    EXPECT_FALSE(fs::exists(fs::symlink_status(SaveHoldPath(school))));
}
