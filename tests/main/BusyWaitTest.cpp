// The working copy held by another program: every command the user gives waits out the
// busy timeout once (60 s, counted from SQLite's sleeps, not slept), then says why it
// failed; the file keeps what it held.
#include "tests/main/WorkflowTestSupport.h"

#include <QDialog>

#include <sqlite3.h>

#include "forms/DocumentForm.h"
#include "forms/dialogs/StudentDialog.h"
#include "main/Glowna.h"
#include "tests/support/BusyWaits.h"

namespace {

// These are the beginnings of the two failure messages; a shown message passes when its text
// starts with the expected text, so whatever follows is not compared.
const QString kBusyLoadFailed =
    "Błąd podczas próby wczytania danych.\n\nSQL exception: \nSQLITE_BUSY";
const QString kSaveFailed = "Błąd zapisu danych.\n\nSQLite exception: SQLITE_BUSY";

// Another program's exclusive lock on the file while the object lives, or until released.
class HeldFile {
public:
    // Opens its own connection and begins an exclusive transaction at once, so the program's reads
    // and writes meet a lock; a failure is only recorded, and the object still exists and can be
    // released.
    explicit HeldFile(const std::string& path)
    {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "begin exclusive;", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~HeldFile() { release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // Rolling back ends the transaction and frees the lock; db_ is set to null, so a second call,
    // or the destructor after an explicit release, does nothing.
    void release()
    {
        if (!db_)
            return;
        sqlite3_exec(db_, "rollback;", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace

class BusyWaitTest : public WorkflowTest {
protected:
    // Two students exist before any command, so the tree has the two roots that every command must
    // leave in place.
    void SetUp() override
    {
        WorkflowTest::SetUp();
        addStudent({"Adamski", "Piotr", "111"});
        addStudent({"Borek", "Anna", "222", "kobieta"});
    }
};

TEST_F(BusyWaitTest, EachCommandWaitsOutTheBusyTimeoutOnce)
{
    // Each command: what runs before the file is taken, the command itself (a modal's
    // "OK" pressed while the file is held, "Anuluj" once it is free again) with the
    // answers its messages get, and the beginnings of the messages it shows.
    struct Command {
        const char* name;
        std::function<void()> before;
        std::function<void(HeldFile&)> run;
        QStringList shown;
    };
    // Builds a modal answer: the failure message's answer is queued first because OK's save meets
    // the held file; the file is freed before Anuluj, so only OK's attempt waits on the lock.
    const auto pressOkThenCancel = [this](HeldFile& held, const std::function<void()>& fill) {
        return [this, &held, fill](QDialog& dialog) {
            dialogs.answerMessage(Answer::Ok);
            fill();
            Press(dialog, "OK");
            held.release();
            Press(dialog, "Anuluj");
        };
    };
    const Command commands[] = {
        {"a click on a student",
         [] {},
         [this](HeldFile&) {
             dialogs.answerMessage(Answer::Ok);
             click(studentNode("Borek Anna"));
         },
         {kBusyLoadFailed}},
        {"Drukuj while the chosen student is not loaded",
         [this] {
             // The file is held only inside this lambda, so Borek's document is chosen but not
             // loaded; clearRequests then drops that load failure, so the command's own messages
             // are the only ones counted.
             const HeldFile held(workingCopy());
             dialogs.answerMessage(Answer::Ok);
             click(documentNode("Borek Anna", kClassII));
             dialogs.clearRequests();
         },
         [this](HeldFile&) {
             // Two answers are queued: one for the load failure and one for the message saying
             // that the student's data were not loaded.
             dialogs.answerMessage(Answer::Ok).answerMessage(Answer::Ok);
             window().DrukujToolButtonClick();
         },
         {kBusyLoadFailed, "Dane ucznia:\nBorek Anna\nnie zostały wczytane"}},
        {"a certificate's OK",
         [this] { click(documentNode("Adamski Piotr", kClassII)); },
         [&](HeldFile& held) {
             dialogs.answerModal(pressOkThenCancel(
                 held, [this] { form("TFSwiad205kl2").setText(kGrade, "celujący"); }));
             window().EdytujSwiadectwoToolButtonClick();
         },
         {kSaveFailed}},
        {"the student dialog's OK",
         [this] { click(studentNode("Adamski Piotr")); },
         [&](HeldFile& held) {
             dialogs.answerModal(pressOkThenCancel(
                 held, [] { FDaneUcznia->fields().setText(u"NrDziennika_DATA_EDIT", "7"); }));
             window().EdytujDaneUczniaToolButtonClick();
         },
         {kSaveFailed}},
        {"a new student's OK",
         [] {},
         [&](HeldFile& held) {
             dialogs.answerModal(pressOkThenCancel(held, [] {
                 FillStudentDialog({"Cichy", "Olaf", "333"});
             }));
             window().DodajUczniaToolButtonClick();
         },
         {"Błąd zapisu danych.\n\nSQLite exception: \nSQLITE_BUSY"}},
        {"Usuń ucznia",
         [this] { click(studentNode("Adamski Piotr")); },
         [this](HeldFile&) {
             dialogs.answerMessage(Answer::Yes).answerMessage(Answer::Ok);
             window().UsunUczniaToolButtonClick();
         },
         {"Czy na pewno chcesz skasować dane ucznia: \nAdamski Piotr",
          "Błąd podczas próby usunięcia danych ucznia.\n\nSQL exception: \nSQLITE_BUSY"}},
    };
    // Both tables are read once before the first command, and every command is checked against
    // these same rows.
    const std::vector<FieldRecord> adamski = storedRows(workingCopy(), "PESEL111");
    const std::vector<FieldRecord> borek = storedRows(workingCopy(), "PESEL222");
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        CountedBusyWaits waits;
        command.before();
        dialogs.clearRequests();
        HeldFile held(workingCopy());
        // The reset discards waits counted before this point, such as the held load in the Drukuj
        // case's before step.
        waits.reset();

        command.run(held);
        // Frees the file for commands whose run did not release it; for the others this second
        // release does nothing.
        held.release();

        // One busy timeout is 60000 ms; a command that met the lock twice would count 120000.
        EXPECT_EQ(waits.milliseconds(), 60000);
        const std::vector<DialogRequest> shown = messages();
        ASSERT_EQ(shown.size(), std::size_t(command.shown.size()));
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_TRUE(shown[i].text.startsWith(command.shown[int(i)]))
                << shown[i].text.toStdString();
        EXPECT_EQ(storedRows(workingCopy(), "PESEL111"), adamski);
        EXPECT_EQ(storedRows(workingCopy(), "PESEL222"), borek);
        EXPECT_EQ(rootTexts(), (QStringList{"Adamski Piotr", "Borek Anna"}));
        // Every queued answer was used, so no expected message went unshown.
        EXPECT_EQ(dialogs.pendingAnswers(), 0u);
    }
}
