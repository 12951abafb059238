// What a form fills from the student's personal data at every load (name, birth date and
// place, voivodeship) is what it prints, so the file must hold it too: a town corrected in
// the student dialog reaches the stored rows of every form that shows it, with the first
// "OK", typed into or not; once the rows hold it, an "OK" that changes nothing writes nothing.
#include "tests/main/WorkflowTestSupport.h"

#include <QDialog>

#include <functional>

#include "forms/DocumentForm.h"
#include "forms/dialogs/StudentDialog.h"
#include "main/Glowna.h"
#include "store/CertFile.h"

namespace {

const QString kTitlePage = "ART-II/280/3 arkusz str. tytułowa";
const char* const kTown = "UrodzonyMiasto_DATA_COMBOBOX";
const char* const kVoivodeship = "UrodzonyWoj_DATA_COMBOBOX";
const std::string kOldTown = "Gdańsku", kOldVoivodeship = "pomorskie";
const std::string kNewTown = "Łodzi", kNewVoivodeship = "łódzkie";

// The forms that show the birth town or voivodeship, and the field each shows it in.
const std::vector<const char*> kCertificates = {
    "TFSwiad200",     "TFSwiad200a",    "TFSwiad201",     "TFSwiad201w",    "TFSwiad201b",
    "TFSwiad201bw",   "TFSwiad201c",    "TFSwiad201cw",   "TFSwiad203",     "TFSwiad203w",
    "TFSwiad204",     "TFSwiad204a",    "TFSwiad205kl1",  "TFSwiad205wkl1", "TFSwiad205kl2",
    "TFSwiad205wkl2", "TFSwiad205kl3",  "TFSwiad205wkl3", "TFSwiad205kl4",  "TFSwiad205wkl4",
    "TFSwiad205kl5",  "TFSwiad205wkl5", "TFSwiad205kl6",  "TFSwiad205wkl6", "TFSwiad205a",
    "TFSwiad205aw",   "TFSwiad220",     "TFSwiad220w",    "TFSwiad221",     "TFSwiad221w"};
const std::vector<const char*> kTitlePages = {"TFArkusz280str1", "TFArkusz281str1",
                                              "TFArkusz283str1"};
const struct {
    const std::vector<const char*>& forms;
    const char* field;
    const std::string& value;
} kShowsTown[] = {
    {kCertificates, "ZMIENNA_MiejsceUrodzenia_STR1_DATA_EDIT", kNewTown},
    {kTitlePages, "ZMIENNA_MiejsceUrodzenia_DATA_EDIT", kNewTown},
    {kTitlePages, "ZMIENNA_Wojewodztwo_DATA_EDIT", kNewVoivodeship},
};

class StudentDataOnFormsTest : public WorkflowTest {
protected:
    void addStudentBornIn(const StudentFields& student)
    {
        dialogs.answerModal([student](QDialog& dialog) {
            FillStudentDialog(student);
            FDaneUcznia->fields().setText(QString(kTown), QString::fromStdString(kOldTown));
            FDaneUcznia->fields().setText(QString(kVoivodeship),
                                          QString::fromStdString(kOldVoivodeship));
            Press(dialog, "OK");
        });
        window().DodajUczniaToolButtonClick();
    }

    // The student dialog's "OK" on the selected student, `edit` done first.
    void confirmStudentData(const std::function<void()>& edit = [] {})
    {
        dialogs.answerModal([edit](QDialog& dialog) {
            edit();
            Press(dialog, "OK");
        });
        window().EdytujDaneUczniaToolButtonClick();
    }

    static void typeNewTown()
    {
        FDaneUcznia->fields().setText(QString(kTown), QString::fromStdString(kNewTown));
        FDaneUcznia->fields().setText(QString(kVoivodeship),
                                      QString::fromStdString(kNewVoivodeship));
    }

    // The town corrected in the student's own rows only, as a file saved by a program that
    // did not pass a correction on to the forms holds it.
    void correctTownInPersonalRowsOnly(const std::string& table)
    {
        ErrorStream es;
        std::vector<FieldRecord> rows;
        ASSERT_TRUE(bFunLoadCertData(es, workingCopy(), table, rows));
        for (FieldRecord& r : rows) {
            if (r.id == TFDaneUcznia::kFormKey && r.comp_name == kTown)
                r.value = kNewTown;
            if (r.id == TFDaneUcznia::kFormKey && r.comp_name == kVoivodeship)
                r.value = kNewVoivodeship;
        }
        ASSERT_TRUE(ReplaceStudentTable(es, workingCopy(), table, rows));
    }
};

}  // namespace

TEST_F(StudentDataOnFormsTest, ACorrectedTownIsStoredInEveryFormThatShowsIt)
{
    const auto titlePageOk = [this](const QString& student) {
        click(documentNode(student, kTitlePage));
        editSelectedDocument([](DocumentForm& page, QDialog& dialog) {
            EXPECT_EQ(page.text(u"ZMIENNA_MiejsceUrodzenia_DATA_EDIT").toStdString(), kNewTown);
            Press(dialog, "OK");
        });
    };
    const struct {
        const char* what;
        std::function<void(const QString& student, const std::string& table)> correct;
        std::function<void(const QString& student)> okWithoutTyping;
    } cases[] = {
        {"corrected in the student dialog, the title page's OK",
         [&](const QString& student, const std::string&) {
             click(documentNode(student, kTitlePage));
             confirmStudentData(typeNewTown);
         },
         titlePageOk},
        {"corrected in the student dialog, its OK only",
         [&](const QString& student, const std::string&) {
             click(documentNode(student, kTitlePage));
             confirmStudentData(typeNewTown);
         },
         [](const QString&) {}},
        {"a file with the old town in the forms, the title page's OK",
         [&](const QString&, const std::string& table) { correctTownInPersonalRowsOnly(table); },
         titlePageOk},
        {"a file with the old town in the forms, the student dialog's OK",
         [&](const QString&, const std::string& table) { correctTownInPersonalRowsOnly(table); },
         [&](const QString& student) {
             click(documentNode(student, kTitlePage));
             confirmStudentData();
         }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString surname = QString("Nowak") + QChar('A' + n);
        const QString pesel = QString::number(100 + n++);
        const std::string table = "PESEL" + pesel.toStdString();
        const QString student = surname + " Piotr";
        addStudentBornIn({surname, "Piotr", pesel});
        window().openSet().setModified(false);
        c.correct(student, table);
        c.okWithoutTyping(student);
        EXPECT_TRUE(window().openSet().modified());

        const std::vector<FieldRecord> rows = storedRows(workingCopy(), table);
        const auto stored = [&](const char* formClass, const char* field) {
            const std::string key = form(formClass).key().toStdString();
            for (const FieldRecord& r : rows)
                if (r.id == key && r.comp_name == field)
                    return r.value;
            return std::string("(none)");
        };
        for (const auto& shown : kShowsTown)
            for (const char* formClass : shown.forms)
                EXPECT_EQ(stored(formClass, shown.field), Cp1250Hex(shown.value))
                    << formClass << " " << shown.field;
        for (const FieldRecord& r : rows) {
            EXPECT_NE(r.value, Cp1250Hex(kOldTown)) << r.id << " " << r.comp_name;
            EXPECT_NE(r.value, Cp1250Hex(kOldVoivodeship)) << r.id << " " << r.comp_name;
        }

        // Stored now: neither "OK" writes anything.
        const std::string before = ReadFile(workingCopy());
        window().openSet().setModified(false);
        titlePageOk(student);
        click(documentNode(student, kTitlePage));
        confirmStudentData();
        EXPECT_FALSE(window().openSet().modified());
        EXPECT_EQ(ReadFile(workingCopy()), before);
    }
}
