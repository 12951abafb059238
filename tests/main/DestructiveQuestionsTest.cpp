// The questions whose "Tak" deletes or replaces stored data, asked through the main window
// and the calibration and print windows: each with its whole text, caption, icon, buttons
// and the button Enter presses. After "Nie" the files the question speaks of are as they
// were, byte for byte; after "Tak" exactly what its text names is gone or replaced.
#include "tests/main/WorkflowTestSupport.h"

#include <QDialog>
#include <QTreeWidgetItem>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "main/Glowna.h"
#include "render/CalibrationWindow.h"
#include "render/Catalogue.h"
#include "render/DrukujWindow.h"
#include "store/Calibration.h"
#include "store/CertFile.h"
#include "store/Margins.h"
#include "tests/print/RecordingPrint.h"

namespace {

struct AskedAs {
    QString text;
    QString caption;
    MsgIcon icon;
    MsgButtons buttons;
    Answer defaultButton;
};

using FileBytes = std::map<std::string, std::string>;

// One question. `prepare` makes what "Tak" would destroy, before each answer; `expected` is
// the question as it must then be asked; `inWindow` runs the command where it is offered
// (the main window, or a window the main window shows modally); `command` asks the
// question; `files` are the files "Nie" keeps byte for byte (read right around the
// question, since closing the print window stores its choice); `afterNo` and `afterYes`
// check the rest.
struct DestroyingQuestion {
    const char* what;
    std::function<void()> prepare;
    std::function<AskedAs()> expected;
    std::function<void(const std::function<void()>&)> inWindow;
    std::function<void()> command;
    std::vector<std::string> files;
    std::function<void()> afterNo;
    std::function<void()> afterYes;
};

FileBytes BytesOf(const std::vector<std::string>& paths)
{
    FileBytes files;
    for (const std::string& path : paths)
        files[path] = ReadFile(path);
    return files;
}

// The calibration of every set as `file` holds it.
std::vector<std::vector<CalibrationRecord>> CalibrationSetsIn(const std::string& file)
{
    std::vector<std::vector<CalibrationRecord>> sets;
    for (std::string_view set : CalibrationSetNames()) {
        ErrorStream es;
        std::vector<CalibrationRecord> rows;
        EXPECT_TRUE(bFunCalibLoadData(es, file, std::string(set), rows)) << es.str();
        sets.push_back(rows);
    }
    return sets;
}

std::vector<MarginSet> MarginSetsIn(const std::string& file)
{
    ErrorStream es;
    std::vector<MarginSet> sets;
    EXPECT_TRUE(bFunMarginReadData(es, file, sets)) << es.str();
    return sets;
}

}  // namespace

class DestructiveQuestionsTest : public WorkflowTest {};

TEST_F(DestructiveQuestionsTest, TakDestroysWhatTheQuestionSaysAndNieNothing)
{
    addStudent({"Adamczyk", "Piotr", "111"});
    addStudent({"Adamczyk", "Piotr", "333"});
    addStudent({"Borek", "Anna", "222", "kobieta"});

    const std::string userCalibration = folders.dataFile("vlm_kalibracja.sqset");
    const std::string factoryCalibration = folders.programFile("vlm_kalibracja.sqset");
    const std::string userSettings = folders.dataFile("ustawienia.sqset");
    const std::string factorySettings = folders.programFile("ustawienia.sqset");
    const std::string school = folders.root() + "/szkola.sqvlm";
    const auto calibrated = CalibrationSetNames();
    const int setCount = int(calibrated.size());

    TFKalibracja& calibration = ProgramCalibrationWindow();
    PrintRecord record;
    TFDrukuj& print = PrintWindowRecordingInto(record);

    const auto inMainWindow = [](const std::function<void()>& asking) { asking(); };
    const auto inCalibrationWindow = [this](const std::function<void()>& asking) {
        dialogs.answerModal([&](QDialog&) { asking(); });
        window().Formatowaniewiadectwapodstawowe1Click();
    };
    const auto inPrintWindow = [this](const std::function<void()>& asking) {
        click(documentNode("Borek Anna", kClassII));
        dialogs.answerModal([&](QDialog& dialog) {
            asking();
            dialog.reject();
        });
        window().DrukujToolButtonClick();
    };

    // One calibration set moved off the factory's, its first row 7 units to the right: a
    // count that leaves out a type, or the last one, says less.
    const auto changeOneSet = [&] {
        const std::string set(calibrated[5]);
        ErrorStream es;
        std::vector<CalibrationRecord> rows;
        ASSERT_TRUE(bFunCalibLoadData(es, factoryCalibration, set, rows)) << es.str();
        CalibrationRecord moved = rows.at(0);
        moved.x1 += 7;
        moved.x2 += 7;
        ASSERT_TRUE(bFunSqlCalibUpdateValue(es, userCalibration, set, moved)) << es.str();
    };
    // Two sets of the school's own: one under a name of its own, one under a factory set's
    // name with other margins, which the restore replaces all the same.
    const std::vector<std::string> ownSets = {"Sala 12", "A4 pionowo"};
    const auto saveOwnSets = [&] {
        for (const std::string& name : ownSets) {
            ErrorStream es;
            bFunMarginDeleteSettings(es, userSettings, name);
            MarginSet set;
            set.name = name;
            set.page[0] = {10, 12, 200, 280};
            set.A4 = 1;
            set.Portrait = 1;
            ASSERT_TRUE(bFunMarginWriteNewSettings(es, userSettings, set)) << es.str();
        }
    };
    // The second Adamczyk Piotr in the tree, told from his namesake by his table.
    const auto secondNamesake = [this] {
        return studentNode("Adamczyk Piotr", 1)->data(0, Qt::UserRole).toString().toStdString();
    };
    std::string deleted;

    const DestroyingQuestion questions[] = {
        {"factory calibration",
         changeOneSet,
         [&] {
             return AskedAs{"Czy na pewno chcesz przywrócić oryginalne ustawienia ?\nKalibracja "
                            "wszystkich typów dokumentów, nie tylko wybranego, zostanie "
                            "zastąpiona fabryczną. Typy dokumentów, których kalibracja różni się "
                            "od fabrycznej: 1 z " +
                                QString::number(setCount) + ".",
                            "Przywracanie", MsgIcon::None, MsgButtons::YesNo, Answer::No};
         },
         inCalibrationWindow,
         [&] { calibration.PrzywrocUstawieniaButtonClick(); },
         {userCalibration},
         [] {},
         [&] {
             EXPECT_EQ(CalibrationSetsIn(userCalibration), CalibrationSetsIn(factoryCalibration));
         }},
        {"factory margin sets",
         saveOwnSets,
         [&] {
             return AskedAs{"Czy na pewno chcesz przywrócić oryginalne ustawienia ?\nUstawienia "
                            "marginesów zostaną zastąpione fabrycznymi. Usunięte zostaną "
                            "ustawienia zapisane przez szkołę: „Sala 12”, „A4 pionowo”.",
                            "Przywracanie", MsgIcon::Question, MsgButtons::YesNo, Answer::No};
         },
         inPrintWindow,
         [&] { print.ResetButtonClick(); },
         {userSettings},
         [] {},
         [&] { EXPECT_EQ(MarginSetsIn(userSettings), MarginSetsIn(factorySettings)); }},
        {"delete one of two namesakes",
         [&] { click(studentNode("Adamczyk Piotr", 1)); },
         [&] {
             deleted = secondNamesake();
             return AskedAs{"Czy na pewno chcesz skasować dane ucznia: \nAdamczyk Piotr\nPESEL " +
                                QString::fromStdString(deleted).mid(5) +
                                ": wszystkie dane i dokumenty tego ucznia (świadectwa, strony "
                                "arkusza ocen) zostaną usunięte z pliku.",
                            "Usuń", MsgIcon::Warning, MsgButtons::YesNo, Answer::No};
         },
         inMainWindow,
         [&] { window().UsunUczniaToolButtonClick(); },
         {workingCopy()},
         [&] {
             EXPECT_EQ(rootTexts(),
                       (QStringList{"Adamczyk Piotr", "Adamczyk Piotr", "Borek Anna"}));
         },
         [&] {
             // His whole table went, every document with it; his namesake stays.
             ErrorStream es;
             EXPECT_EQ(iFunCheckIsStudentExists(es, workingCopy(), deleted, false), 0);
             const std::string kept = deleted == "PESEL111" ? "PESEL333" : "PESEL111";
             EXPECT_FALSE(storedRows(workingCopy(), kept).empty());
             EXPECT_EQ(rootTexts(), (QStringList{"Adamczyk Piotr", "Borek Anna"}));
         }},
        {"delete a pupil without a PESEL",
         [&] {
             if (!rootTexts().contains("Cichy Cezary"))
                 addStudent({"Cichy", "Cezary", ""});
             click(studentNode("Cichy Cezary"));
         },
         [] {
             return AskedAs{"Czy na pewno chcesz skasować dane ucznia: \nCichy Cezary\nbez numeru "
                            "PESEL: wszystkie dane i dokumenty tego ucznia (świadectwa, strony "
                            "arkusza ocen) zostaną usunięte z pliku.",
                            "Usuń", MsgIcon::Warning, MsgButtons::YesNo, Answer::No};
         },
         inMainWindow,
         [&] { window().UsunUczniaToolButtonClick(); },
         {workingCopy()},
         [&] { EXPECT_TRUE(rootTexts().contains("Cichy Cezary")); },
         [&] {
             ErrorStream es;
             EXPECT_EQ(iFunCheckIsStudentExists(es, workingCopy(), "PESEL", false), 0);
             EXPECT_FALSE(rootTexts().contains("Cichy Cezary"));
         }},
        // "Nowy plik" with changes: "Tak" saves them into the open file, "Nie" gives them up;
        // the file on disk stays as it was.
        {"save before a new file",
         [&] {
             window().openSet().setModified(false);
             std::filesystem::remove(school);
             CertificatesFile(school);
             open(school);
             addStudent({"Cichy", "Jan", "444"});
         },
         [] {
             return AskedAs{"Czy chcesz zapisać zmiany ?", "Edycja", MsgIcon::Question,
                            MsgButtons::YesNoCancel, Answer::Yes};
         },
         inMainWindow,
         [&] { window().NowyPlikToolButtonClick(); },
         {school},
         [&] { EXPECT_TRUE(rootTexts().isEmpty()); },
         [&] {
             EXPECT_EQ(studentsIn(school), (QStringList{"Cichy Jan", "Kowal Jan"}));
             EXPECT_TRUE(rootTexts().isEmpty());
         }},
    };
    for (const DestroyingQuestion& q : questions) {
        for (const Answer answer : {Answer::No, Answer::Yes}) {
            SCOPED_TRACE(std::string(q.what) + (answer == Answer::No ? ", Nie" : ", Tak"));
            q.prepare();
            const AskedAs asked = q.expected();
            dialogs.clearRequests();
            FileBytes before, after;
            q.inWindow([&] {
                before = BytesOf(q.files);
                dialogs.answerMessage(answer);
                q.command();
                after = BytesOf(q.files);
            });
            ASSERT_EQ(messages().size(), 1u);
            const DialogRequest m = messages()[0];
            EXPECT_EQ(m.text.toStdString(), asked.text.toStdString());
            EXPECT_EQ(m.caption, asked.caption);
            EXPECT_EQ(m.icon, asked.icon);
            EXPECT_EQ(m.buttons, asked.buttons);
            EXPECT_EQ(m.defaultButton, asked.defaultButton);
            if (answer == Answer::No) {
                EXPECT_EQ(after, before);
                q.afterNo();
            } else {
                q.afterYes();
            }
        }
    }
}
