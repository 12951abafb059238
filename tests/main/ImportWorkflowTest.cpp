// The import commands on the real main window: the tree lists the imported students in
// its order, the student dialog finds their personal data, and the imported students
// are a new set without a file name whose loss is asked about.
#include "tests/main/WorkflowTestSupport.h"

#include <QAction>
#include <QTreeWidgetItem>

#include <fstream>

#include "forms/dialogs/StudentDialog.h"
#include "main/Glowna.h"

namespace {

// One student of an older export: Windows-1250 bytes.
struct ExportStudent {
    const char* surname;
    const char* firstName;
    const char* pesel;
};

// The personal data of each student, as the older programs wrote them (CR LF line ends).
void WriteExport(const std::string& path, const char* personalMarker, const char* peselField,
                 std::initializer_list<ExportStudent> students)
{
    std::ofstream out(path, std::ios::binary);
    for (const ExportStudent& s : students) {
        out << "<DANE SWIADECTW DLA: " << s.surname << ">\r\n"
            << "<" << personalMarker << ">\r\n"
            << "<Nazwisko_DATA_EDIT>" << s.surname << "\r\n"
            << "<Imie_DATA_EDIT>" << s.firstName << "\r\n"
            << "<" << peselField << ">" << s.pesel << "\r\n"
            << "<Plec_DATA_COMBOBOX>kobieta\r\n"
            << "</" << personalMarker << ">\r\n"
            << "</KONIEC DANYCH SWIADECTW>\r\n";
    }
}

}  // namespace

TEST_F(WorkflowTest, ImportListsTheStudentsSortedAndAsksBeforeTheyAreLost)
{
    const struct {
        const char* entry;
        const char* personalMarker;
        const char* peselField;
        const char* extension;
    } commands[] = {
        {"Importuj1", "DANE UCZNIA MUZYCZNA", "NumerPesel_DATA_EDIT", "snv"},
        {"ImportujSP1", "DANE UCZNIA SZKOLY PODSTAWOWEJ 4-6", "NrPesel_DATA_EDIT", "m46"},
        {"ImportButton", "DANE UCZNIA SZKOLY PODSTAWOWEJ 4-6", "NrPesel_DATA_EDIT", "m46"},
    };
    // The open file whose students the import replaces in the working copy.
    addStudent({"Stary", "Adam", "1"});
    const std::string file = folders.root() + "/szkola.sqvlm";
    dialogs.answerSaveFile(QString::fromStdString(file));
    ASSERT_TRUE(window().Zapisz1Click());

    for (const auto& c : commands) {
        SCOPED_TRACE(c.entry);
        ASSERT_FALSE(window().openSet().modified());
        const std::string source = folders.root() + "/eksport." + c.extension;
        // Żak, Zając, Łuczak, Cichy.
        WriteExport(source, c.personalMarker, c.peselField,
                    {{"\xAF"
                      "ak",
                      "Anna", "11111111111"},
                     {"Zaj\xB9"
                      "c",
                      "Ewa", "22222222222"},
                     {"\xA3"
                      "uczak",
                      "Jan", "33333333333"},
                     {"Cichy", "Olaf", "44444444444"}});
        dialogs.clearRequests();
        dialogs.answerOpenFile(QString::fromStdString(source));

        window().action(c.entry)->trigger();

        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(rootTexts(), (QStringList{"Cichy Olaf", "Łuczak Jan", "Zając Ewa", "Żak Anna"}));
        // A new set without a file name: no save can put it over the file that was open.
        EXPECT_TRUE(window().openSet().modified());
        EXPECT_EQ(window().currentPath(), "");
        // The PESEL reaches the student dialog whatever the export called its field.
        click(studentNode("Zając Ewa"));
        EXPECT_EQ(FDaneUcznia->fieldText("Nazwisko_DATA_EDIT"), "Zając");
        EXPECT_EQ(FDaneUcznia->fieldText("NumerPesel_DATA_EDIT"), "22222222222");

        // "Nowy plik" asks before the imported students are lost.
        dialogs.answerMessage(Answer::No);
        window().NowyPlikToolButtonClick();
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, "Czy chcesz zapisać zmiany ?");
        EXPECT_TRUE(rootTexts().isEmpty());
        dialogs.answerOpenFile(QString::fromStdString(file));
        window().OtworzPlikToolButtonClick();
        EXPECT_EQ(messages().size(), 1u);
        EXPECT_EQ(rootTexts(), QStringList{"Stary Adam"});
    }
}

// What an import stores, the student dialog takes back: each imported student, opened with
// "Edytuj dane ucznia" and confirmed unchanged, is saved without a word.
TEST_F(WorkflowTest, ImportedStudentsPassTheStudentDialogsChecks)
{
    const std::string source = folders.root() + "/eksport.snv";
    {
        std::ofstream out(source, std::ios::binary);
        const auto student = [&](const std::string& surname, const std::string& firstName,
                                 const std::string& pesel) {
            out << "<DANE SWIADECTW DLA: x>\r\n<DANE UCZNIA MUZYCZNA>\r\n"
                << "<Nazwisko_DATA_EDIT>" << surname << "\r\n<Imie_DATA_EDIT>" << firstName
                << "\r\n<Plec_DATA_COMBOBOX>kobieta\r\n<NumerPesel_DATA_EDIT>" << pesel
                << "\r\n</DANE UCZNIA MUZYCZNA>\r\n</KONIEC DANYCH SWIADECTW>\r\n";
        };
        student("Nowak", "Jan", "85010112345");
        student("Dlugi", "Numer", std::string(300, '1'));
        student("Wstrzyk", "Sql", "'; drop table x;--");
        student(std::string("Kon\0trol", 8), "Adam", "222");
        student("Mi\x01\xB3\x1B"
                "osz",
                "\tJa\x81n\x7F", "333");
    }
    dialogs.answerOpenFile(QString::fromStdString(source)).answerMessage(Answer::Ok);
    window().action("Importuj1")->trigger();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.startsWith("Dane zostały zaimportowane, z wyjątkiem:"));
    ASSERT_EQ(rootTexts(), (QStringList{"Kontrol Adam", "Miłosz Jan", "Nowak Jan"}));

    for (const QString& name : rootTexts()) {
        SCOPED_TRACE(name.toStdString());
        click(studentNode(name));
        dialogs.clearRequests();
        bool accepted = false;
        dialogs.answerModal([&](QDialog& dialog) {
            Press(dialog, "OK");
            accepted = !dialog.isVisible();
        });
        window().EdytujDaneUczniaToolButtonClick();
        EXPECT_TRUE(accepted);
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(FDaneUcznia->fieldText("Nazwisko_DATA_EDIT") + " " +
                      FDaneUcznia->fieldText("Imie_DATA_EDIT"),
                  name);
    }
}
