// Display options, scrolling, the calibration window entries, calibration export and
// import, and the help entries.
#include "tests/main/MainTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QScrollBar>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "forms/dialogs/SchoolDataDialog.h"
#include "forms/dialogs/StudentDialog.h"
#include "main/Glowna.h"
#include "main/MakerAddresses.h"
#include "platform/Controls.h"
#include "tests/support/RecordingOsServices.h"
#include "render/CalibrationWindow.h"
#include "store/CppSQLite3.h"
#include "store/Folders.h"
#include "store/Logs.h"

namespace fs = std::filesystem;

class CommandsTest : public ShellTest {
protected:
    void SetUp() override { ASSERT_TRUE(start()); }
    std::string calibrationFile() const { return folders.dataFile("vlm_kalibracja.sqset"); }
};

// Each option pairs a pointer to the window's getter for its check box with the settings key that
// a click on that box writes.
TEST_F(CommandsTest, EachOptionClickWritesItsSetting)
{
    const std::pair<QCheckBox* (TFGlowna::*)() const, const char*> options[] = {
        {&TFGlowna::wykreskujPusteCheckBox, "strike_empty_fields"},
        {&TFGlowna::printNoDotsCheckBox, "print_without_dots"},
        {&TFGlowna::wordWrapCheckBox, "word_wrap"},
    };
    for (const auto& [box, key] : options) {
        // Calls the getter through the member pointer on the running window, so the test clicks
        // the same boxes the user sees.
        QCheckBox* option = (window().*box)();
        // `before` is read from the box, not assumed, so the test holds for either default. Two
        // clicks walk the setting through both values and back: an unchecked box gives before 0,
        // then 1 after the first click, then 0 again.
        const int before = option->isChecked() ? 1 : 0;
        option->click();
        EXPECT_EQ(storedSetting(key), 1 - before) << key;
        option->click();
        EXPECT_EQ(storedSetting(key), before) << key;
        // strikeEmpty must follow the strike-empty box after every pair of clicks, so clicks on
        // the other two boxes must not change it.
        EXPECT_EQ(window().displayOptions().strikeEmpty,
                  window().wykreskujPusteCheckBox()->isChecked());
    }
    // No option click may open any dialog or message.
    EXPECT_TRUE(dialogs.requests().empty());
}

TEST_F(CommandsTest, MouseWheelScrollsAllFourPagesByTheDelta)
{
    // setPreviewPicture takes pages 1 to 4, while scrollBox takes indices 0 to 3. Each picture is
    // 3000 px tall, so every bar has range enough to move by 120.
    for (int page = 1; page <= 4; ++page)
        window().setPreviewPicture(page, QImage(885, 3000, QImage::Format_RGB32));
    // A negative delta scrolls down: each of the four bars goes from 0 to 120.
    window().FormMouseWheel(-120);
    for (int page = 0; page < 4; ++page)
        EXPECT_EQ(window().scrollBox(page)->verticalScrollBar()->value(), 120) << page;
    // Moving up by 240 from 120 would give -120, but the bar clamps at its minimum, so each ends
    // at 0.
    window().FormMouseWheel(240);
    for (int page = 0; page < 4; ++page)
        EXPECT_EQ(window().scrollBox(page)->verticalScrollBar()->value(), 0) << page;
}

TEST_F(CommandsTest, FormattingEntriesOpenTheCalibrationWindowWhileFormattingIsActive)
{
    // The program-wide calibration window, read after each entry to see which mode and position
    // the entry gave it.
    TFKalibracja* calibration = &ProgramCalibrationWindow();

    struct Entry {
        const char* action;
        bool advanced;
        const char* caption;
    };
    for (const Entry& entry :
         {Entry{"Formatowaniewiadectwapodstawowe1", false, "Formatowanie podstawowe"},
          Entry{"Ustawieniaczcionki1", true, "Formatowanie zaawansowane"}}) {
        // -1 means the modal answer never ran, so the check below fails instead of passing on a
        // default.
        int activeWhileShown = -1;
        // The answer runs while the calibration window is shown, the one moment formattingActive
        // must read 1. Once the window is closed it must read false again.
        dialogs.answerModal([&](QDialog&) { activeWhileShown = window().formattingActive(); });
        window().action(entry.action)->trigger();
        EXPECT_EQ(activeWhileShown, 1);
        EXPECT_FALSE(window().formattingActive());
        // AdvancedMode is compared as a number: 0 for the basic entry, 1 for the advanced one.
        EXPECT_EQ(calibration->AdvancedMode, entry.advanced ? 1 : 0);
        EXPECT_EQ(calibration->x(), 5);
        // The last dialog request is the calibration window itself, and its caption names the
        // mode.
        EXPECT_EQ(dialogs.requests().back().caption, entry.caption);
    }
}

// The export asks before it replaces an existing file, naming it, "Nie" preselected: "Nie"
// keeps the file, "Tak" replaces it by the calibration.
TEST_F(CommandsTest, ExportCopiesTheCalibrationFileAndAsksBeforeItReplacesATarget)
{
    const std::string target = folders.root() + "/kalibracja.sqset";
    // The target exists before the export, so the export must meet it and ask.
    std::ofstream(target) << "stary plik";
    // "Nie" runs first, so "Tak" still finds the old text to replace. In the reverse order the
    // "Nie" run would find the calibration bytes and prove nothing.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        dialogs.clearRequests();
        // The save dialog answers with a name that has no extension. The question still names
        // target with ".sqset", so the export adds the extension before it looks for the file.
        dialogs.answerSaveFile(QString::fromStdString(folders.root() + "/kalibracja"))
            .answerMessage(answer);
        window().action("Eksportujustawieniakalibracji1")->trigger();
        const auto request = dialogs.requestsOf(DialogKind::SaveFile).at(0);
        EXPECT_EQ(request.caption, "Zapisz plik kalibracji");
        EXPECT_EQ(request.detail, "Kalibracja(*.sqset)|*.sqset");
        EXPECT_EQ(request.text, "vlm_kalibracja");
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, ReplaceQuestionText(target));
        EXPECT_EQ(messages()[0].caption, "Zapisz plik kalibracji");
        EXPECT_EQ(messages()[0].icon, MsgIcon::Question);
        EXPECT_EQ(messages()[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(messages()[0].defaultButton, Answer::No);
        // After "Nie" the target still holds "stary plik"; after "Tak" it holds the calibration
        // file's bytes.
        EXPECT_TRUE(ReadFile(target) ==
                    (answer == Answer::Yes ? ReadFile(calibrationFile()) : "stary plik"));
    }
}

TEST_F(CommandsTest, FailedExportShowsTheCopyMessageAndLogsIt)
{
    // The folder "brak" is never made, so the copy into it fails with system error code 2.
    const std::string target = folders.root() + "/brak/k.sqset";
    dialogs.answerSaveFile(QString::fromStdString(target)).answerMessage(Answer::Ok);
    window().action("Eksportujustawieniakalibracji1")->trigger();
    // The same text must be shown and logged: the function, both paths and code 2 with its Polish
    // wording.
    const std::string expected =
        "Funkcja: EksportujPlikKalibracji()\n\nBłąd podczas próby kopiowania "
        "pliku\nz\n" +
        calibrationFile() + "\ndo\n" + target +
        "\nKod błędu: 2 (plik lub folder nie istnieje)\n\nDane nie zostały zapisane.";
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text.toStdString(), expected);
    EXPECT_EQ(messages()[0].caption, "Atrybuty");
    EXPECT_EQ(messages()[0].icon, MsgIcon::Warning);
    ErrorStream es;
    std::vector<LogRecord> log;
    // Reads the log back from the logs store. Exactly one record shows the failure was logged once
    // and that nothing else was logged.
    ASSERT_TRUE(bFunSqlGetLogsData(es, log));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].fun, "EksportujPlikKalibracji()");
    EXPECT_EQ(log[0].info, expected);
}

namespace {

// A copy of `source` changed by `sql`.
std::string ChangedCopy(const std::string& source, const std::string& target,
                        const std::string& sql)
{
    // overwrite_existing lets the target name be reused. The copy is then opened as an SQLite
    // database and changed by `sql`, so each case differs from a sound file by that one change.
    fs::copy_file(source, target, fs::copy_options::overwrite_existing);
    CppSQLite3DB db;
    db.Open(target);
    db.RunUpdate(sql);
    db.Close();
    return target;
}

}  // namespace

TEST_F(CommandsTest, ImportTakesOnlyASoundCalibrationFileAndKeepsTheUsersFileOtherwise)
{
    // The bytes of the user's file, compared after every refused import to show the file was left
    // untouched.
    const std::string before = ReadFile(calibrationFile());
    const std::string root = folders.root() + "/";
    const std::string notDatabase = root + "tekst.sqset";
    std::ofstream(notDatabase)
        << "to nie jest baza danych, tylko zwykły tekst o długości ponad sto bajtów, "
           "żeby nagłówek SQLite na pewno się nie zgadzał.";
    const std::string empty = root + "pusta.sqset";
    // An empty file is expected to be refused for lacking the set "swiad_200", not as damaged.
    std::ofstream{empty};
    const std::string damaged = root + "uszkodzona.sqset";
    // The damaged copy keeps its first 12288 bytes (3 × 4096) and has the 8192 bytes after them
    // overwritten with one fixed byte.
    fs::copy_file(calibrationFile(), damaged);
    {
        // The stream lives only in this block and closes at its end, so the overwritten bytes are
        // on disk before the import reads the file.
        std::fstream file(damaged, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(3 * 4096);
        file << std::string(8192, '\xA5');
    }
    struct Case {
        std::string source;
        std::string reason;
    };
    // Each case pairs a source with the reason expected in parentheses in the message. An empty
    // reason checks only the opening of the text.
    const Case cases[] = {
        {notDatabase, "plik jest uszkodzony: plik nie jest bazą danych SQLite albo jego nagłówek "
                      "jest zniszczony"},
        {empty, "brak zestawu \"swiad_200\""},
        {ChangedCopy(calibrationFile(), root + "bez_zestawu.sqset", "drop table `swiad_205_bk`"),
         "brak zestawu \"swiad_205_bk\""},
        {ChangedCopy(calibrationFile(), root + "bez_kolumny.sqset",
                     "alter table `arkusz_280a_str9` drop column `font_style_strike`"),
         "zestaw \"arkusz_280a_str9\" nie ma kolumny \"font_style_strike\""},
        {damaged, ""},  // the integrity check or the read fails: refused either way
    };
    for (const Case& c : cases) {
        // Cleared each round so that messages() holds only this import's message.
        dialogs.clearRequests();
        dialogs.answerOpenFile(QString::fromStdString(c.source)).answerMessage(Answer::Ok);
        window().action("Importujustawieniakalibracji1")->trigger();
        ASSERT_EQ(messages().size(), 1u) << c.source;
        const std::string shown = messages()[0].text.toStdString();
        // rfind with position 0 can match only at the start, so this passes only when the message
        // begins with the prefix.
        EXPECT_EQ(shown.rfind("Funkcja: ImportujPlikKalibracji()\n\nPlik\n" + c.source +
                                  "\nnie jest plikiem kalibracji (",
                              0),
                  0u)
            << shown;
        if (!c.reason.empty()) {
            EXPECT_NE(shown.find("(" + c.reason + ")"), std::string::npos) << shown;
        }
        EXPECT_EQ(messages()[0].caption, "Atrybuty");
        // A refused import must leave the user's calibration file byte for byte as it was.
        EXPECT_EQ(ReadFile(calibrationFile()), before) << c.source;
    }
    // A file that cannot be read is reported with the system's error code.
    const std::string missing = root + "nie_ma.sqset";
    dialogs.clearRequests();
    dialogs.answerOpenFile(QString::fromStdString(missing)).answerMessage(Answer::Ok);
    window().action("Importujustawieniakalibracji1")->trigger();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text.toStdString(),
              "Funkcja: ImportujPlikKalibracji()\n\nBłąd podczas próby kopiowania pliku\nz\n" +
                  missing + "\ndo\n" + calibrationFile() +
                  "\nKod błędu: 2 (plik lub folder nie istnieje)\n\nDane nie zostały zapisane.");
    EXPECT_EQ(ReadFile(calibrationFile()), before);
    EXPECT_EQ(dialogs.requestsOf(DialogKind::OpenFile).at(0).caption, "Wczytaj plik kalibracji");
    // No ".vlm-kopia" may remain beside the user's file after the failed copy.
    EXPECT_FALSE(fs::exists(calibrationFile() + ".vlm-kopia"));

    // A sound file, even with a table of its own besides the sets, replaces the user's.
    const std::string valid =
        ChangedCopy(calibrationFile(), root + "inna.sqset", "create table `uwagi`( tekst TEXT )");
    dialogs.clearRequests();
    dialogs.answerOpenFile(QString::fromStdString(valid));
    window().action("Importujustawieniakalibracji1")->trigger();
    // No message at all: the import took the file without asking anything.
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(ReadFile(calibrationFile()), ReadFile(valid));
}

namespace {

// The names in `folder`, sorted, but the record of saves under way and the log: a save and
// a failure start them, and they stay.
std::vector<std::string> Listing(const std::string& folder)
{
    std::vector<std::string> names;
    // Only direct entries of the folder are listed, and the sort makes two listings comparable
    // with ==.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != kSavesUnderWayName && name != kLogFileName)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// The export and the import copy the file into the data folder first; that copy goes
// however they end, and nothing else of theirs stays there.
TEST_F(CommandsTest, CalibrationTransfersLeaveNoCopyInTheDataFolder)
{
    const std::string root = folders.root() + "/";
    const std::string sound = root + "zapasowa.sqset";
    // A copy of the user's own calibration file, so importing it succeeds.
    fs::copy_file(calibrationFile(), sound);
    const std::string notCalibration = root + "tekst.sqset";
    // 600 bytes of 'x' are no calibration file, so this import is refused with one message.
    std::ofstream(notCalibration) << std::string(600, 'x');
    const struct {
        const char* what;
        const char* action;
        std::function<void()> answer;
        std::size_t messages;
    } cases[] = {
        {"export", "Eksportujustawieniakalibracji1",
         [&] { dialogs.answerSaveFile(QString::fromStdString(root + "eksport.sqset")); }, 0},
        {"export into a missing folder", "Eksportujustawieniakalibracji1",
         [&] {
             dialogs.answerSaveFile(QString::fromStdString(root + "brak/eksport.sqset"))
                 .answerMessage(Answer::Ok);
         },
         1},
        {"import", "Importujustawieniakalibracji1",
         [&] { dialogs.answerOpenFile(QString::fromStdString(sound)); }, 0},
        {"import of a file that is no calibration file", "Importujustawieniakalibracji1",
         [&] {
             dialogs.answerOpenFile(QString::fromStdString(notCalibration))
                 .answerMessage(Answer::Ok);
         },
         1},
    };
    // Taken once, before the first case, so every case is compared with the same listing.
    const std::vector<std::string> before = Listing(folders.dataFolder());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clearRequests();
        c.answer();
        window().action(c.action)->trigger();
        // Zero pending answers shows that each answer the case queued was used, so every dialog or
        // message it expected did appear.
        EXPECT_EQ(dialogs.pendingAnswers(), 0u);
        EXPECT_EQ(messages().size(), c.messages);
        const std::vector<std::string> after = Listing(folders.dataFolder());
        EXPECT_EQ(after, before);
        // Each case on its own: what one left would hide what the next leaves.
        for (const std::string& name : after)
            if (std::find(before.begin(), before.end(), name) == before.end())
                fs::remove_all(folders.dataFile(name));
    }
}

TEST_F(CommandsTest, EachFileDialogProposesOnlyItsOwnName)
{
    // An empty certificates file that is opened first. The dialogs after it must not propose its
    // name.
    const std::string certificates = folders.root() + "/kopia.sqvlm";
    std::ofstream{certificates};
    const std::string exported = folders.root() + "/eksport.sqset";
    // The answers are used in order. The first open answer opens the file and the next three
    // cancel the three import dialogs. The save answers export once, cancel "Zapisz jako" and
    // cancel the second export.
    dialogs.answerOpenFile(QString::fromStdString(certificates))
        .answerOpenFile(std::nullopt)
        .answerOpenFile(std::nullopt)
        .answerOpenFile(std::nullopt)
        .answerSaveFile(QString::fromStdString(exported))
        .answerSaveFile(std::nullopt)
        .answerSaveFile(std::nullopt);
    window().action("Otworzplik1")->trigger();
    window().action("Importujustawieniakalibracji1")->trigger();
    window().action("Importuj1")->trigger();
    window().action("ImportButton")->trigger();
    window().action("Eksportujustawieniakalibracji1")->trigger();
    window().action("Zapiszjako1")->trigger();
    window().action("Eksportujustawieniakalibracji1")->trigger();

    const std::vector<DialogRequest> asked = dialogs.requestsOf(DialogKind::OpenFile);
    // Four open dialogs: the file open plus three imports, and none of them may propose a name.
    ASSERT_EQ(asked.size(), 4u);
    for (const DialogRequest& request : asked)
        EXPECT_TRUE(request.text.isEmpty())
            << request.caption.toStdString() << ": " << request.text.toStdString();
    const std::vector<DialogRequest> saved = dialogs.requestsOf(DialogKind::SaveFile);
    ASSERT_EQ(saved.size(), 3u);
    // saved[1] is the "Zapisz jako" dialog, which follows the first export.
    EXPECT_EQ(saved[1].caption, "Zapisz");
    EXPECT_EQ(saved[1].text, "nowy");  // never the calibration file just exported
    // After an export under another name, the next export still proposes the calibration file's
    // stem.
    EXPECT_EQ(saved[2].text, "vlm_kalibracja");
}

TEST_F(CommandsTest, HelpContactAndSiteEntriesHandTheirAddressToTheDesktop)
{
    // While this object exists, addresses handed to the desktop are recorded in os.opened, in
    // order, instead of being opened.
    RecordingOsServices os;
    window().action("PomocToolButton")->trigger();
    window().action("Instrukcjaobsugi1")->trigger();
    window().action("KontaktButton")->trigger();
    window().action("Wyslijwiadomosc1")->trigger();
    window().action("StronaInternetowa1")->trigger();
    const QString manual = QString::fromStdString(folders.programFile("Dovivureze.html"));
    // The manual and the contact page are each reached by two entries and the site by one, listed
    // in trigger order.
    EXPECT_EQ(os.opened,
              (QStringList{manual, manual, ContactPageUrl(), ContactPageUrl(), MakerSiteUrl()}));
    EXPECT_TRUE(ContactPageUrl().contains(".invalid"));
    // The manual handed over must be a file that exists in the program folder.
    EXPECT_TRUE(fs::exists(manual.toStdString()));
}

TEST_F(CommandsTest, ImportEntriesAskForTheirExportFile)
{
    const std::pair<const char*, const char*> entries[] = {
        {"Importuj1", "Sonavera(*.snv)|*.snv"},
        {"ImportujSP1", "Miralenska(*.m46)|*.m46"},
        {"ImportButton", "Miralenska(*.m46)|*.m46"},
    };
    for (const auto& [entry, filter] : entries) {
        // Each import dialog is cancelled, so only its filter is checked and nothing is imported.
        dialogs.answerOpenFile(std::nullopt);
        window().action(entry)->trigger();
        EXPECT_EQ(dialogs.requests().back().detail, filter) << entry;
    }
    // Cancelled imports leave the open set unmodified and show no message.
    EXPECT_FALSE(window().openSet().modified());
    EXPECT_TRUE(messages().empty());
}

TEST_F(CommandsTest, UpdateEntryReportsAnUnreachableServer)
{
    // The answer is queued before the trigger because the message may come only later, while
    // events are processed.
    dialogs.answerMessage(Answer::Ok);
    window().action("Sprawdzczyjestnowawersja1")->trigger();
    QElapsedTimer waited;
    waited.start();
    // Processes events in 50 ms slices so a late reply can arrive. The loop ends at the first
    // message or after 10 s.
    while (messages().empty() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(messages().size(), 1u);
    // Only the start of the message text is compared.
    EXPECT_TRUE(messages()[0].text.startsWith("Błąd podczas próby połączenia z internetem"));
}

// Each tool button, menu entry and popup entry reaches its command: with no file open and
// nothing selected, each shows what only its own command shows.
TEST_F(CommandsTest, EveryBindingRunsItsCommand)
{
    // The dialogs' object names are what a modal request reports, so they serve as the expected
    // text.
    QDialog* studentDialog = FDaneUcznia;
    QDialog* schoolDialog = FDaneSzkoly;
    storeSetting("create_school_data_template", 0);
    const struct {
        std::vector<const char*> names;
        DialogKind kind;
        QString text;  // message text, file dialog title, or the modal dialog's name
        // Set on the open set before each trigger. Only the new-file entries set it, so their save
        // question appears and is answered "Nie".
        bool modified = false;
    } bindings[] = {
        {{"NowyPlikToolButton", "Nowyplik1"},
         DialogKind::Message,
         "Czy chcesz zapisać zmiany ?",
         true},
        {{"OtworzPlikToolButton", "Otworzplik1"}, DialogKind::OpenFile, "Wczytaj plik"},
        {{"SaveButton", "Zapisz1", "Zapiszjako1"}, DialogKind::SaveFile, "nowy"},
        {{"ToolButton11", "Szablondanychszkoly1"}, DialogKind::Modal, schoolDialog->objectName()},
        {{"DodajUczniaToolButton", "Dodajnowegoucznia1", "Dodajucznia1"},
         DialogKind::Modal,
         studentDialog->objectName()},
        {{"EdytujDaneUczniaToolButton", "Edytujdanewybranegoucznia1", "UsunUczniaToolButton",
          "Usunwybranegoucznia1"},
         DialogKind::Message,
         "Nie wybrano ucznia z listy"},
        {{"EdytujSwiadectwoToolButton", "Edytujwybraneswiadectwo1"},
         DialogKind::Message,
         "Nie wybrano świadectwa z listy"},
        {{"DrukujToolButton", "Drukujwybraneswiadectwo1"},
         DialogKind::Message,
         "Zaznacz świadectwo które chciesz wydrukować"},
        {{"ImportujdanezSP461"}, DialogKind::Message, QString()},  // bound to nothing
    };
    for (const auto& binding : bindings) {
        for (const char* name : binding.names) {
            SCOPED_TRACE(name);
            dialogs.clearRequests();
            // Queues an answer of the kind the binding expects, so the dialog it opens is
            // answered. A message binding with empty text gets no answer, because it must show
            // nothing.
            switch (binding.kind) {
            case DialogKind::OpenFile:
                dialogs.answerOpenFile(std::nullopt);
                break;
            case DialogKind::SaveFile:
                dialogs.answerSaveFile(std::nullopt);
                break;
            case DialogKind::Modal:
                dialogs.answerModal(QDialog::Rejected);
                break;
            default:
                if (!binding.text.isEmpty())
                    dialogs.answerMessage(binding.modified ? Answer::No : Answer::Ok);
            }
            // Set before every trigger, so a change one binding leaves does not carry into the
            // next.
            window().openSet().setModified(binding.modified);
            window().action(name)->trigger();
            // An empty text means the entry is bound to nothing and must make no dialog request at
            // all.
            if (binding.text.isEmpty()) {
                EXPECT_TRUE(dialogs.requests().empty());
                continue;
            }
            ASSERT_EQ(dialogs.requests().size(), 1u);
            EXPECT_EQ(dialogs.requests()[0].kind, binding.kind);
            // An open dialog is told apart by its caption. Save dialogs are compared by their
            // proposed name, and messages and modals by their text or name.
            const QString shown = binding.kind == DialogKind::OpenFile
                                      ? dialogs.requests()[0].caption
                                      : dialogs.requests()[0].text;
            EXPECT_EQ(shown, binding.text);
        }
    }
}
