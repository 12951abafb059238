/*
 * Tests the student data dialog through the shared fixture. The tests cover OK's field checks and
 * where they leave focus, saving a student into a table named PESEL followed by the number, and
 * the questions asked before another student's table is overwritten. They also cover moving a
 * student when the number changes in edit mode and cancelling back to the shown values. Other
 * tests cover field loading rules, the town, voivodeship and year lists, widget building, tab
 * order and typing limits. Saves go through RecordingHost, so the tests read the real working copy
 * back with tableRows and tableExists and check the questions with messages().
 */
#include "DialogTestEnv.h"

#include "forms/Layout.h"
#include "forms/StudentData.h"
#include "forms/dialogs/StudentDialog.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/OsServices.h"
#include "store/CertFile.h"
#include "store/Folders.h"
#include "store/Towns.h"

#include <QAbstractButton>

#include <filesystem>
#include <functional>

namespace {

// The key that every record of a student table carries.
const std::string kStudentKey = "DANE UCZNIA";

struct Student {
    // Fields in the order that enter() writes them.
    QString surname, firstName, sex, day, year, town, voivodeship, number, pesel;
};

// Lower-case names show that the save capitalises them; the 11-digit PESEL gives the table
// PESEL01231212345.
const Student kNowak{"nowak",  "łucja",       "kobieta", "12 marca",   "2001 r.",
                     "Kraków", "małopolskie", "17",      "01231212345"};

class StudentDialogTest : public DialogTest {
protected:
    void enter(const Student& s)
    {
        // Goes through the field model, so it works before the widgets exist, and the dialog shows
        // these texts once it builds them.
        DialogFields& f = dialog.fields();
        f.setText(u"Nazwisko_DATA_EDIT", s.surname);
        f.setText(u"Imie_DATA_EDIT", s.firstName);
        f.setText(u"Plec_DATA_COMBOBOX", s.sex);
        f.setText(u"UrodzonyDnia_DATA_EDIT", s.day);
        f.setText(u"UrodzonyRok_DATA_COMBOBOX", s.year);
        f.setText(u"UrodzonyMiasto_DATA_COMBOBOX", s.town);
        f.setText(u"UrodzonyWoj_DATA_COMBOBOX", s.voivodeship);
        f.setText(u"NrDziennika_DATA_EDIT", s.number);
        f.setText(u"NumerPesel_DATA_EDIT", s.pesel);
    }

    // Shows the dialog as the main window does and presses OK, answering the message
    // boxes with `answers`; true when OK closed it.
    bool pressOk(std::initializer_list<Answer> answers = {})
    {
        bool closed = false;
        dialogs.answerModal([&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            d.findChild<QAbstractButton*>("OKButton")->click();
            // Judged by the result rather than by visibility, so a dialog that stays open after a
            // failed check reads as not closed.
            closed = d.result() == QDialog::Accepted;
            // Kept after the click so that tests can see which field a failed check focused.
            focused = d.focusWidget();
        });
        // Answers are queued in order before the show, one for each message box the OK raises.
        for (Answer answer : answers)
            dialogs.answerMessage(answer);
        DialogService::instance().showModal(dialog);
        return closed;
    }

    void saveStudent(const Student& s)
    {
        // New mode, so the save goes under the table named by the typed PESEL.
        dialog.mode = TFDaneUcznia::NewStudent;
        enter(s);
        // An ASSERT in a helper only returns from the helper, so the calling test goes on running
        // after a refused save.
        ASSERT_TRUE(pressOk());
    }

    TFDaneUcznia dialog;
    QWidget* focused = nullptr;  // after the last OK
};

TEST_F(StudentDialogTest, OkChecksTheFieldsInOrderAndKeepsTheDialogOpen)
{
    struct Case {
        Student student;
        const char* message;
        const char* focus;
    };
    // Checks run in a fixed order and the first failing one is reported: the second case has a bad
    // PESEL as well, yet only the surname message appears.
    const Case cases[] = {
        {{"", "", "", "", "", "", "", "", ""},
         "Nazwisko ucznia jest wymagane",
         "Nazwisko_DATA_EDIT"},
        {{"", "jan", "kobieta", "", "", "", "", "", "x y"},
         "Nazwisko ucznia jest wymagane",
         "Nazwisko_DATA_EDIT"},
        {{"nowak", "", "", "", "", "", "", "", "x y"},
         "Imię ucznia jest wymagane",
         "Imie_DATA_EDIT"},
        {{"nowak", "jan", "", "", "", "", "", "", "x y"},
         "Płeć ucznia jest wymagana",
         "Plec_DATA_COMBOBOX"},
        {{"nowak", "jan", "mężczyzna", "", "", "", "", "", "850 10"},
         "Numer PESEL nie jest prawidłowy lub zawiera nie dozwolone znaki",
         "NumerPesel_DATA_EDIT"},
        {{"nowak", "jan", "mężczyzna", "", "", "", "", "", "Ł85"},
         "Numer PESEL nie jest prawidłowy lub zawiera nie dozwolone znaki",
         "NumerPesel_DATA_EDIT"},
    };
    for (const Case& c : cases) {
        dialogs.clearRequests();
        enter(c.student);
        // Each failing OK raises exactly one warning box, answered Ok, and leaves the dialog open.
        EXPECT_FALSE(pressOk({Answer::Ok})) << c.message;
        ASSERT_EQ(dialogs.requestsOf(DialogKind::Message).size(), 1u) << c.message;
        const DialogRequest r = dialogs.requestsOf(DialogKind::Message)[0];
        EXPECT_EQ(r.text, QString::fromUtf8(c.message));
        EXPECT_EQ(r.caption, "Brak danych");
        EXPECT_EQ(r.icon, MsgIcon::Warning);
        EXPECT_EQ(r.buttons, MsgButtons::Ok);
        ASSERT_NE(focused, nullptr) << c.message;
        // Focus may land on a child of the field, such as an editable combo box's line edit, so
        // the parent's name also counts.
        EXPECT_TRUE(focused->objectName() == c.focus || focused->parent()->objectName() == c.focus)
            << c.message << " focus on " << focused->objectName().toStdString();
    }
    EXPECT_EQ(host.saves, 0);
    // No check passed, so nothing was saved and the working copy was never created.
    EXPECT_FALSE(FileExists(workingCopy()));
}

TEST_F(StudentDialogTest, OkRemembersTownAndVoivodeshipBeforeAnyCheck)
{
    // The surname is empty, so the checks fail at once; the town and voivodeship must still be
    // added to their lists, once each.
    enter({"", "", "", "", "", "Żółtki Wielkie", "nowe województwo", "", ""});
    EXPECT_FALSE(pressOk({Answer::Ok}));

    ErrorStream es;
    std::vector<std::string> towns, voivodeships;
    ASSERT_TRUE(bFunStudentDataLoadCityList(es, towns));
    ASSERT_TRUE(bFunStudentDataLoadProvinceList(es, voivodeships));
    EXPECT_EQ(std::count(towns.begin(), towns.end(), "Żółtki Wielkie"), 1);
    EXPECT_EQ(std::count(voivodeships.begin(), voivodeships.end(), "nowe województwo"), 1);
}

TEST_F(StudentDialogTest, NewStudentIsSavedWithCapitalisedNames)
{
    saveStudent(kNowak);

    EXPECT_TRUE(dialogs.requestsOf(DialogKind::Message).empty());
    EXPECT_EQ(dialog.fieldText("Nazwisko_DATA_EDIT"), "Nowak");
    EXPECT_EQ(dialog.fieldText("Imie_DATA_EDIT"), "Łucja");
    // Record order is the dialog's collecting order, not the order in which enter() sets fields;
    // the surname is eighth and the PESEL last.
    const std::vector<FieldRecord> expected = {
        {kStudentKey, "Imie_DATA_EDIT", "Łucja"},
        {kStudentKey, "UrodzonyDnia_DATA_EDIT", "12 marca"},
        {kStudentKey, "Plec_DATA_COMBOBOX", "kobieta"},
        {kStudentKey, "UrodzonyRok_DATA_COMBOBOX", "2001 r."},
        {kStudentKey, "UrodzonyMiasto_DATA_COMBOBOX", "Kraków"},
        {kStudentKey, "UrodzonyWoj_DATA_COMBOBOX", "małopolskie"},
        {kStudentKey, "NrDziennika_DATA_EDIT", "17"},
        {kStudentKey, "Nazwisko_DATA_EDIT", "Nowak"},
        {kStudentKey, "NumerPesel_DATA_EDIT", "01231212345"},
    };
    EXPECT_EQ(tableRows("PESEL01231212345"), expected);
}

TEST_F(StudentDialogTest, EmptyPeselSavesIntoTablePesel)
{
    // An empty PESEL gives the bare table name PESEL.
    saveStudent({"lis", "ewa", "kobieta", "", "", "", "", "", ""});
    EXPECT_TRUE(tableExists("PESEL"));
}

TEST_F(StudentDialogTest, ExistingPeselAsksBeforeOverwriting)
{
    saveStudent(kNowak);
    Student other = kNowak;
    other.surname = "kowalski";

    // No comes first: OK returns false and Nowak stays; then Yes: OK closes and the stored surname
    // becomes Kowalski.
    for (Answer answer : {Answer::No, Answer::Yes}) {
        dialogs.clearRequests();
        dialog.mode = TFDaneUcznia::NewStudent;
        enter(other);
        EXPECT_EQ(pressOk({answer}), answer == Answer::Yes);
        // It names the student whose data and documents "Tak" replaces, and Enter answers
        // "Nie".
        EXPECT_EQ(messages(),
                  std::vector<QString>{QString::fromUtf8(
                      "Zapis|Uczeń o tym numerze PESEL już istnieje, czy chcesz nadpisać "
                      "dane tego ucznia ?\nNowak Łucja: wszystkie dane i dokumenty tego ucznia "
                      "(świadectwa, strony arkusza ocen) zostaną zastąpione danymi z tego okna, "
                      "a wpisy w dokumentach usunięte.")});
        EXPECT_EQ(dialogs.requestsOf(DialogKind::Message)[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(dialogs.requestsOf(DialogKind::Message)[0].defaultButton, Answer::No);
        // Index 7 is the surname in the collecting order.
        EXPECT_EQ(tableRows("PESEL01231212345")[7].value,
                  answer == Answer::Yes ? "Kowalski" : "Nowak");
    }
}

// The program keeps one student without a PESEL. An import leaves one whose export has no
// PESEL line under the table with the empty name, and an earlier import may have left a
// second one under "PESEL", where the dialog stores one. Saving a student without a PESEL where
// another is stored without one asks first, in the same words in new and edit mode: "Nie"
// changes nothing, "Tak" replaces exactly the students it names and keeps the one saved
// under "PESEL".
TEST_F(StudentDialogTest, AStudentWithoutAPeselReplacesTheOneStoredWithoutOneOnlyAfterTak)
{
    const Student alfa{"Alfa", "Jan", "mężczyzna", "", "", "Kraków", "", "", ""};
    const Student beta{"Beta", "Jan", "mężczyzna", "", "", "Gdańsk", "", "", ""};
    const Student gamma{"Gamma", "Jan", "mężczyzna", "", "", "Opole", "", "", ""};
    // The question is built from fixed pieces: the common first line, a sentence naming who is
    // stored without a PESEL, the reason, then one line for each other student, saying whether the
    // window's data replaces them or they are removed.
    const QString first = QStringLiteral(
        "Zapis|Uczeń o tym numerze PESEL już istnieje, czy chcesz nadpisać dane tego ucznia ?\n");
    const QString why = QStringLiteral(
        " Program rozróżnia uczniów po numerze PESEL, więc w pliku może być tylko jeden uczeń "
        "bez tego numeru.\n");
    const auto stored = [](const char* name) {
        return QStringLiteral("Nie wpisano numeru PESEL, a bez numeru PESEL jest już zapisany "
                              "uczeń %1.")
            .arg(QString::fromUtf8(name));
    };
    const auto removed = [](const char* name) {
        return QString::fromUtf8(name) +
               QStringLiteral(": wszystkie dane i dokumenty tego ucznia (świadectwa, strony "
                              "arkusza ocen) zostaną usunięte z pliku.");
    };
    const QString replaced =
        QStringLiteral("Beta Jan: wszystkie dane i dokumenty tego ucznia (świadectwa, strony "
                       "arkusza ocen) zostaną zastąpione danymi z tego okna, a wpisy w "
                       "dokumentach usunięte.");
    // The students without a PESEL: under the empty name and under "PESEL" ("" for none),
    // with the town of the one under "PESEL".
    struct Stored {
        // Surnames of the students stored under the empty name and under PESEL, and the town of
        // the latter; empty strings where there is none.
        std::string unnamed, pesel, town;
        bool operator==(const Stored&) const = default;
    };
    struct Case {
        const char* what;
        bool imported;       // "Alfa" stored under the empty name
        bool added;          // "Beta" stored under "PESEL"
        const char* edited;  // the edited student's table; nullptr: a new student
        Student typed;
        QString question;
        Stored afterTak;
    };
    Student alfaMoved = alfa;
    alfaMoved.town = "Tarnów";
    Student betaMoved = beta;
    betaMoved.town = "Sopot";
    // After Tak only PESEL holds a student, the saved one, whatever mode or stored pair the case
    // started from; for example, editing the imported Alfa with town Tarnów moves Alfa under PESEL
    // and removes Beta.
    const Case cases[] = {
        {"a new student, one imported without a PESEL line",
         true,
         false,
         nullptr,
         gamma,
         first + stored("Alfa Jan") + why + removed("Alfa Jan"),
         {"", "Gamma", "Opole"}},
        {"a new student, one added without a PESEL",
         false,
         true,
         nullptr,
         gamma,
         first + stored("Beta Jan") + why + replaced,
         {"", "Gamma", "Opole"}},
        {"the imported one edited, another under PESEL",
         true,
         true,
         "",
         alfaMoved,
         first + stored("Beta Jan") + why + removed("Beta Jan"),
         {"", "Alfa", "Tarnów"}},
        {"the one under PESEL edited, another imported",
         true,
         true,
         "PESEL",
         betaMoved,
         first + stored("Alfa Jan") + why + removed("Alfa Jan"),
         {"", "Beta", "Sopot"}},
        {"a new student, both stored",
         true,
         true,
         nullptr,
         gamma,
         first +
             QStringLiteral("Nie wpisano numeru PESEL, a bez numeru PESEL są już zapisani "
                            "uczniowie Beta Jan i Alfa Jan.") +
             why + replaced + QLatin1Char('\n') + removed("Alfa Jan"),
         {"", "Gamma", "Opole"}},
    };
    // Row 7 is the surname and row 4 the town in the collecting order; tableRows already gives
    // empty rows for a missing PESEL table.
    const auto storedNow = [&] {
        const std::vector<FieldRecord> rows = tableRows("PESEL");
        return Stored{tableExists("") ? tableRows("")[7].value : std::string(),
                      rows.empty() ? std::string() : rows[7].value,
                      rows.empty() ? std::string() : rows[4].value};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no working copy.
        std::filesystem::remove(workingCopy());
        ErrorStream es;
        // Checked before seeding; a result of 0 means there is no student under the empty name
        // yet.
        ASSERT_EQ(iFunCheckIsStudentExists(es, workingCopy(), "", true), 0) << es.str();
        for (const auto& [table, student] :
             {std::pair(std::string(), alfa), std::pair(std::string("PESEL"), beta)}) {
            // Seeds only the students the case asks for, written straight into the file so that no
            // dialog check or question runs.
            if (!(table.empty() ? c.imported : c.added))
                continue;
            enter(student);
            std::vector<FieldRecord> records;
            dialog.CollectFields(records);
            ASSERT_TRUE(ReplaceStudentTable(es, workingCopy(), table, records)) << es.str();
        }
        const Stored before = storedNow();
        // No must leave the stored students as before; Yes must give the case's expected state.
        for (Answer answer : {Answer::No, Answer::Yes}) {
            dialogs.clearRequests();
            dialog.mode = c.edited ? TFDaneUcznia::EditStudent : TFDaneUcznia::NewStudent;
            if (c.edited)
                dialog.editedTable = c.edited;
            enter(c.typed);
            EXPECT_EQ(pressOk({answer}), answer == Answer::Yes);
            EXPECT_EQ(messages(), std::vector<QString>{c.question});
            // The default button is No on every pass.
            EXPECT_EQ(dialogs.requestsOf(DialogKind::Message).at(0).defaultButton, Answer::No);
            EXPECT_EQ(storedNow(), answer == Answer::Yes ? c.afterTak : before);
        }
        // Saved again, the one student without a PESEL is asked about no more.
        dialogs.clearRequests();
        // The dialog still holds the saved student, now under PESEL; saving it again in edit mode,
        // as the only student without a PESEL, must ask nothing.
        dialog.mode = TFDaneUcznia::EditStudent;
        dialog.editedTable = "PESEL";
        EXPECT_TRUE(pressOk());
        EXPECT_TRUE(messages().empty());
    }
}

TEST_F(StudentDialogTest, EditWithAChangedPeselMovesTheStudent)
{
    saveStudent(kNowak);
    // Edit mode with the table being edited; changing the PESEL must move the stored data.
    dialog.mode = TFDaneUcznia::EditStudent;
    dialog.editedTable = "PESEL01231212345";
    dialog.fields().setText(u"NumerPesel_DATA_EDIT", "99999999999");
    ASSERT_TRUE(pressOk());

    // The old table is gone, the new table holds the number as its last record, and editedTable
    // follows the move.
    EXPECT_FALSE(tableExists("PESEL01231212345"));
    EXPECT_EQ(tableRows("PESEL99999999999").back().value, "99999999999");
    EXPECT_EQ(dialog.editedTable, "PESEL99999999999");
}

TEST_F(StudentDialogTest, EditWithTheSamePeselRewritesWithoutAsking)
{
    saveStudent(kNowak);
    dialog.mode = TFDaneUcznia::EditStudent;
    dialog.editedTable = "PESEL01231212345";
    // The same PESEL in edit mode rewrites in place; index 6 is the register number.
    dialog.fields().setText(u"NrDziennika_DATA_EDIT", "42");
    ASSERT_TRUE(pressOk());

    EXPECT_TRUE(dialogs.requestsOf(DialogKind::Message).empty());
    EXPECT_EQ(tableRows("PESEL01231212345")[6].value, "42");
}

TEST_F(StudentDialogTest, EditOntoAnotherStudentsPeselAsksFirst)
{
    saveStudent(kNowak);
    // A second student, table PESEL123, is then edited onto Nowak's number.
    saveStudent({"lis", "jan", "mężczyzna", "", "", "", "", "", "123"});
    dialog.mode = TFDaneUcznia::EditStudent;
    dialog.editedTable = "PESEL123";
    dialog.fields().setText(u"NumerPesel_DATA_EDIT", kNowak.pesel);
    // No keeps both tables: PESEL123 stays and Nowak is not overwritten.
    EXPECT_FALSE(pressOk({Answer::No}));

    EXPECT_EQ(messages().size(), 1u);
    EXPECT_TRUE(tableExists("PESEL123"));
    EXPECT_EQ(tableRows("PESEL01231212345")[7].value, "Nowak");
}

TEST_F(StudentDialogTest, FailedSaveOfAChangedPeselKeepsTheOldTable)
{
    saveStudent(kNowak);
    dialog.mode = TFDaneUcznia::EditStudent;
    dialog.editedTable = "PESEL01231212345";
    dialog.fields().setText(u"NumerPesel_DATA_EDIT", "555");
    // The host refuses the save, so the old table must stay and editedTable must not switch to
    // PESEL555, while the typed number stays in the field.
    host.failSave = true;
    EXPECT_FALSE(pressOk());

    EXPECT_TRUE(tableExists("PESEL01231212345"));
    EXPECT_EQ(dialog.editedTable, "PESEL01231212345");
    EXPECT_EQ(dialog.fieldText("NumerPesel_DATA_EDIT"), "555");
}

// "Anuluj", Esc and the close box give back what the dialog was shown with, an
// unchosen sex included; a save it tried in between (refused here) writes nothing.
TEST_F(StudentDialogTest, CancelPutsBackTheValuesTheDialogWasShownWith)
{
    saveStudent(kNowak);
    const std::vector<FieldRecord> stored = tableRows("PESEL01231212345");
    Student shown = kNowak;
    shown.sex = "";
    const std::pair<const char*, std::function<void(QDialog&)>> endings[] = {
        {"Anuluj", [](QDialog& d) { d.findChild<QAbstractButton*>("AnulujButton")->click(); }},
        {"Esc", [](QDialog& d) { TypeKey(&d, Qt::Key_Escape); }},
        {"close box", [](QDialog& d) { d.close(); }},
    };
    for (const auto& [name, ending] : endings) {
        SCOPED_TRACE(name);
        // A plain reference, so the lambda below captures an ordinary variable rather than the
        // structured binding.
        const std::function<void(QDialog&)>& end = ending;
        dialog.mode = TFDaneUcznia::EditStudent;
        dialog.editedTable = "PESEL01231212345";
        enter(shown);
        std::vector<FieldRecord> before;
        dialog.CollectFields(before);
        // Inside the run: new texts, then an OK that the host refuses so the dialog stays open,
        // then the ending being tested.
        dialogs.answerModal([&](QDialog& d) {
            enter({"lis", "jan", "mężczyzna", "1 maja", "2003 r.", "Gdańsk", "pomorskie", "2",
                   "555"});
            host.failSave = true;
            d.findChild<QAbstractButton*>("OKButton")->click();
            host.failSave = false;
            ASSERT_TRUE(d.isVisible());
            end(d);
            EXPECT_FALSE(d.isVisible());
        });
        DialogService::instance().showModal(dialog);

        std::vector<FieldRecord> after;
        dialog.CollectFields(after);
        // All fields are back as shown, the stored table is untouched, and no PESEL555 table was
        // made.
        EXPECT_EQ(after, before);
        EXPECT_EQ(dialog.fields().find(u"Plec_DATA_COMBOBOX")->text, "");
        EXPECT_EQ(tableRows("PESEL01231212345"), stored);
        EXPECT_FALSE(tableExists("PESEL555"));
    }
}

TEST_F(StudentDialogTest, CollectStoreFillCollectGivesTheSameRecords)
{
    // Names with an apostrophe and a non-Polish accent, a year outside the list and a register
    // number with a letter.
    enter({"Żak", "Zoë 'Ann'", "mężczyzna", "1 stycznia", "własny rok", "Łódź", "łódzkie", "3a",
           "7"});
    std::vector<FieldRecord> first;
    ASSERT_TRUE(dialog.CollectFields(first));
    ErrorStream es;
    // PESEL7 must not exist before it is written.
    ASSERT_EQ(iFunCheckIsStudentExists(es, workingCopy(), "PESEL7", true), 0);
    ASSERT_TRUE(ReplaceStudentTable(es, workingCopy(), "PESEL7", first)) << es.str();

    enter({"", "", "", "", "", "", "", "", ""});
    std::vector<FieldRecord> loaded;
    ASSERT_TRUE(bFunLoadCertData(es, workingCopy(), "PESEL7", loaded));
    dialog.FillFields(loaded);
    std::vector<FieldRecord> second;
    dialog.CollectFields(second);
    // Filling with the loaded records and collecting again must give the same records, order
    // included.
    EXPECT_EQ(second, first);
}

TEST_F(StudentDialogTest, FillTakesOnlyItsKeyAndMarkedNamesTheLaterRecordWinning)
{
    enter(kNowak);
    // Only the exact key is taken: a trailing space or lower case rejects the row. The upper-case
    // name still matches but the all-lower-case one does not, and the later matching row wins,
    // giving Piotr.
    dialog.FillFields({
        {kStudentKey, "Imie_DATA_EDIT", "Adam"},
        {kStudentKey, "IMIE_DATA_EDIT", "Piotr"},
        {kStudentKey, "imie_data_edit", "bez znacznika"},
        {"DANE UCZNIA ", "Nazwisko_DATA_EDIT", "Obcy"},
        {"dane ucznia", "NrDziennika_DATA_EDIT", "9"},
        {kStudentKey, "Nieznane_DATA_EDIT", "x"},
    });
    EXPECT_EQ(dialog.fieldText("Imie_DATA_EDIT"), "Piotr");
    // Surname and register number came only under rejected keys, so they are empty rather than
    // keeping Nowak's values.
    EXPECT_EQ(dialog.fieldText("Nazwisko_DATA_EDIT"), "");
    EXPECT_EQ(dialog.fieldText("NrDziennika_DATA_EDIT"), "");
    // A loaded student has none of the previous one's fields, birth place included.
    EXPECT_EQ(dialog.fieldText("UrodzonyRok_DATA_COMBOBOX"), "");
    EXPECT_EQ(dialog.fieldText("UrodzonyMiasto_DATA_COMBOBOX"), "");
    EXPECT_EQ(dialog.fieldText("UrodzonyWoj_DATA_COMBOBOX"), "");
    // Sex is empty here because no Plec record came; in the next test, a stored empty text loads
    // as kobieta.
    EXPECT_EQ(dialog.fieldText("Plec_DATA_COMBOBOX"), "");
}

TEST_F(StudentDialogTest, SexLoadsAsManOnlyForTheExactText)
{
    // Only the exact text mężczyzna loads as man; a capitalised, trailing-space, empty or other
    // text shows kobieta.
    const std::pair<const char*, const char*> cases[] = {
        {"mężczyzna", "mężczyzna"}, {"kobieta", "kobieta"},    {"", "kobieta"},
        {"Mężczyzna", "kobieta"},   {"mężczyzna ", "kobieta"}, {"inna", "kobieta"},
    };
    for (const auto& [stored, shown] : cases) {
        dialog.FillFields({{kStudentKey, "Plec_DATA_COMBOBOX", stored}});
        EXPECT_EQ(dialog.fieldText("Plec_DATA_COMBOBOX"), QString::fromUtf8(shown)) << stored;
        // StudentData::current must show the same text as the dialog.
        EXPECT_EQ(StudentData::current().fieldText("Plec_DATA_COMBOBOX"), QString::fromUtf8(shown));
    }
}

TEST_F(StudentDialogTest, WidgetsAreBuiltOnFirstShowAndFollowTheValues)
{
    // There are no widgets before the first show.
    EXPECT_TRUE(dialog.findChildren<Edit*>().isEmpty());
    enter(kNowak);
    dialogs.answerModal([&](QDialog& d) {
        auto* surname = d.findChild<Edit*>("Nazwisko_DATA_EDIT");
        ASSERT_NE(surname, nullptr);
        EXPECT_EQ(surname->text(), "nowak");
        surname->clear();
        TypeText(surname, "Lis");
        auto* sex = d.findChild<ComboBox*>("Plec_DATA_COMBOBOX");
        EXPECT_EQ(sex->text(), "kobieta");
        // Setting the model's text moves the combo box to the matching item, index 1.
        dialog.fields().setText(u"Plec_DATA_COMBOBOX", "mężczyzna");
        EXPECT_EQ(sex->currentIndex(), 1);
        // Tab order: from the surname down the rows to the buttons.
        QStringList order;
        QWidget* w = surname;
        // Walks the focus chain, collecting the first 11 distinct named widgets that take Tab
        // focus; the 100-step cap ends the walk should the chain close on itself before 11 are
        // found.
        for (int step = 0; step < 100 && order.size() < 11; ++step, w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() &&
                !order.contains(w->objectName()))
                order << w->objectName();
        EXPECT_EQ(order, (QStringList{"Nazwisko_DATA_EDIT", "Imie_DATA_EDIT", "Plec_DATA_COMBOBOX",
                                      "UrodzonyDnia_DATA_EDIT", "UrodzonyRok_DATA_COMBOBOX",
                                      "UrodzonyMiasto_DATA_COMBOBOX", "UrodzonyWoj_DATA_COMBOBOX",
                                      "NrDziennika_DATA_EDIT", "NumerPesel_DATA_EDIT", "OKButton",
                                      "AnulujButton"}));
    });
    DialogService::instance().showModal(dialog);
    // The text typed during the show is what the field holds afterwards.
    EXPECT_EQ(dialog.fieldText("Nazwisko_DATA_EDIT"), "Lis");
}

// Every edit is wide enough for its typing limit of average characters, and a text set
// from code shows from its beginning.
TEST_F(StudentDialogTest, EditsShowTheirTypingLimitsFromTheBeginning)
{
    const std::pair<const char*, int> limits[] = {
        {"Nazwisko_DATA_EDIT", 48},    {"Imie_DATA_EDIT", 48},       {"UrodzonyDnia_DATA_EDIT", 46},
        {"NrDziennika_DATA_EDIT", 48}, {"NumerPesel_DATA_EDIT", 20},
    };
    for (const auto& [name, limit] : limits)
        dialog.fields().setText(QString::fromLatin1(name),
                                QStringLiteral("Wąż ").repeated(limit).left(limit));
    dialogs.answerModal([&](QDialog& d) {
        for (const auto& [name, limit] : limits) {
            SCOPED_TRACE(name);
            auto* edit = d.findChild<Edit*>(name);
            ASSERT_NE(edit, nullptr);
            // The text area must hold limit average-width characters; for example, 48 times the
            // average width for the surname.
            EXPECT_GE(edit->textAreaWidth(), limit * edit->fontMetrics().averageCharWidth());
            if (edit != d.focusWidget()) {  // the field the dialog opens in has its text selected
                EXPECT_EQ(edit->cursorPosition(), 0);
            }
        }
    });
    DialogService::instance().showModal(dialog);
}

TEST_F(StudentDialogTest, TypingStopsAtTheFieldLimitsAndAt2047Bytes)
{
    const QString longTown(2046, u'a');
    dialogs.answerModal([&](QDialog& d) {
        auto* town = d.findChild<ComboBox*>("UrodzonyMiasto_DATA_COMBOBOX");
        // 2046 characters leave one byte under the 2047 cap, so ą fits and b is refused.
        dialog.fields().setText(u"UrodzonyMiasto_DATA_COMBOBOX", longTown);
        town->lineEdit()->end(false);
        TypeText(town->lineEdit(), "ąb");  // "ą" is one byte in Windows-1250
        auto* pesel = d.findChild<Edit*>("NumerPesel_DATA_EDIT");
        // Of 24 digits typed into the PESEL field, only the first 20 are kept, its typing limit.
        TypeText(pesel, "123456789012345678901234");
    });
    DialogService::instance().showModal(dialog);
    EXPECT_EQ(dialog.fieldText("UrodzonyMiasto_DATA_COMBOBOX"), longTown + u'ą');
    EXPECT_EQ(dialog.fieldText("NumerPesel_DATA_EDIT"), "12345678901234567890");
}

TEST_F(StudentDialogTest, ShowLoadsSortedListsAndKeepsTheTexts)
{
    ErrorStream es;
    // Two towns whose lower-case and Polish first letters test the sorting.
    bFunStudentDataAddCity(es, "łuków");
    bFunStudentDataAddCity(es, "Żary");
    enter(kNowak);
    dialog.fields().setText(u"UrodzonyMiasto_DATA_COMBOBOX", "Nieznane Miasto");
    // Closes at once; only what the show loaded matters.
    dialogs.answerModal(QDialog::Rejected);
    DialogService::instance().showModal(dialog);

    // A town absent from the list keeps its text.
    EXPECT_EQ(dialog.fieldText("UrodzonyMiasto_DATA_COMBOBOX"), "Nieznane Miasto");
    EXPECT_EQ(dialog.fieldText("UrodzonyWoj_DATA_COMBOBOX"), "małopolskie");
    const QStringList towns = dialog.fields().find(u"UrodzonyMiasto_DATA_COMBOBOX")->items;
    // Polish order, letter case ignored (the file's byte order would put "Ł" after "Z").
    const QStringList expected = {"Lublin", "Łódź", "łuków", "Zielona Góra", "Żary"};
    QStringList seen;
    // Only the chosen towns are compared, in the order the list gives them.
    for (const QString& town : towns)
        if (expected.contains(town))
            seen << town;
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(dialog.fields().find(u"UrodzonyWoj_DATA_COMBOBOX")->items.isEmpty());
    EXPECT_TRUE(messages().empty());
}

// The year list offers the birth years of this school's pupils, by the date of the showing;
// a chosen year stays.
TEST_F(StudentDialogTest, YearListFollowsTheDateOfTheShowing)
{
    struct Case {
        QDate today;
        const char* first;
        const char* last;
    };
    // March and December 2026 give the same list, so the day within the year does not change it;
    // 2031 moves it to 2006 through 2026.
    const Case cases[] = {{QDate(2026, 3, 1), "2001 r.", "2021 r."},
                          {QDate(2026, 12, 31), "2001 r.", "2021 r."},
                          {QDate(2031, 1, 1), "2006 r.", "2026 r."}};
    // A year outside every list must still be kept as the combo box text.
    dialog.fields().setText(u"UrodzonyRok_DATA_COMBOBOX", "1999 r.");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        FixedClock clock(QDateTime(c.today, QTime(12, 0), Qt::UTC));
        // Installed for one show and restored right after it.
        OsServices* previous = OsServices::install(&clock);
        QStringList shown;
        QString text;
        dialogs.answerModal([&](QDialog& d) {
            auto* years = d.findChild<ComboBox*>("UrodzonyRok_DATA_COMBOBOX");
            for (int i = 0; i < years->count(); ++i)
                shown << years->itemText(i);
            text = years->currentText();
            d.reject();
        });
        DialogService::instance().showModal(dialog);
        OsServices::install(previous);
        ASSERT_EQ(shown.size(), 21);
        EXPECT_EQ(shown.first(), c.first);
        EXPECT_EQ(shown.last(), c.last);
        EXPECT_EQ(text, "1999 r.");
    }
}

TEST_F(StudentDialogTest, ShowReportsListsItCannotRead)
{
    // Without the settings file both list loads fail; two Ok answers are queued, one for each
    // error box.
    std::filesystem::remove(folders.dataFile("ustawienia.sqset"));
    dialogs.answerModal(QDialog::Rejected).answerMessage(Answer::Ok).answerMessage(Answer::Ok);
    DialogService::instance().showModal(dialog);

    const std::string path = folders.dataFile("ustawienia.sqset");
    // Towns are reported first, then voivodeships, each with the missing file's path.
    EXPECT_EQ(messages(),
              (std::vector<QString>{
                  QString::fromStdString("Błąd|Błąd podczas próby wczytania listy miast.\n"
                                         "Plik nie istnieje.\n" +
                                         path),
                  QString::fromStdString("Błąd|Błąd podczas próby wczytania listy "
                                         "województw.\nPlik nie istnieje.\n" +
                                         path),
              }));
    EXPECT_EQ(dialogs.requestsOf(DialogKind::Message)[0].icon, MsgIcon::Error);
}

TEST_F(StudentDialogTest, StoredNamesAreTheOnesTheLayoutsRead)
{
    std::vector<FieldRecord> records;
    dialog.CollectFields(records);
    QStringList names;
    for (const FieldRecord& r : records)
        names << QString::fromStdString(r.comp_name);
    // Compared sorted, so only the set of names must match the layout catalogue's list for this
    // dialog.
    QStringList expected = LayoutCatalog::builtIn().dialogFields.value("TFDaneUcznia");
    names.sort();
    expected.sort();
    EXPECT_EQ(names, expected);
}

}  // namespace
