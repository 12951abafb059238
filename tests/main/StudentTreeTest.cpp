// The student tree: order by the folded key, namesakes told apart by their tables, the
// keyboard moving the selection, the popup entries enabled by the selection.
#include "tests/main/WorkflowTestSupport.h"

#include <QAction>
#include <QDialog>
#include <QTreeWidgetItem>

#include "forms/DocumentForm.h"
#include "forms/dialogs/StudentDialog.h"
#include "main/Glowna.h"
#include "main/StudentOrder.h"
#include "platform/Controls.h"
#include "platform/InputFilter.h"
#include "store/CertFile.h"

TEST(StudentSortKeyTest, FoldsPolishLettersAndCaseIntoWindows1250Bytes)
{
    // Each pair is a display name and the key StudentSortKey must give for it. Polish letters lose
    // their marks and every letter goes upper case, so "Żak" becomes "ZAK" and "Zając" becomes
    // "ZAJAC".
    const std::pair<const char*, const char*> cases[] = {
        {"Żak Anna", "ZAK ANNA"},
        {"Zając Ewa", "ZAJAC EWA"},
        {"Łuczak Jan", "LUCZAK JAN"},
        {"de Gaulle Anna", "DE GAULLE ANNA"},
        {"Ąę Śćńóźż", "AE SCNOZZ"},
        {"Renée", "REN\xE9"
                  "E"},  // é keeps its byte
    };
    // The name is streamed into the failure message, so a failing case names itself.
    for (const auto& [name, key] : cases)
        EXPECT_EQ(StudentSortKey(name), key) << name;
}

TEST(StudentSortKeyTest, SortsByKeyBytesAndKeepsTheOrderOfEqualKeys)
{
    // Builds entries whose second field is "PESEL0", "PESEL1" and so on in input order. Each
    // namesake then has its own table, and the test can check where equal keys end up.
    auto entries = [](std::initializer_list<const char*> names) {
        std::vector<StudentEntry> list;
        int n = 0;
        for (const char* name : names)
            list.push_back({name, "PESEL" + std::to_string(n++)});
        return list;
    };
    const std::vector<StudentEntry> sorted =
        SortedStudents(entries({"Nowakowski Adam", "Renée Zoe", "Nowak Jan", "Lutek Piotr",
                                "nowak jan", "Łuczak Jan", "Lubicz Jan", "Renata Zoe"}));
    std::vector<std::string> names;
    for (const StudentEntry& entry : sorted)
        names.push_back(entry.display_name);
    // Ł folds to L, so "LUB" < "LUC" < "LUT" puts Łuczak between Lubicz and Lutek. "NOWAK JAN"
    // precedes "NOWAKOWSKI" because a space sorts before 'O'. "Nowak Jan" and "nowak jan" fold to
    // one key and keep their input order. "Renata" comes first because 'A' sorts before the byte é
    // keeps.
    EXPECT_EQ(names, (std::vector<std::string>{"Lubicz Jan", "Łuczak Jan", "Lutek Piotr",
                                               "Nowak Jan", "nowak jan", "Nowakowski Adam",
                                               "Renata Zoe", "Renée Zoe"}));
}

TEST_F(WorkflowTest, TreeShowsStudentsInFoldedOrder)
{
    // Each student gets a distinct PESEL counted up from 10, so no two share a table.
    int pesel = 10;
    for (const char* surname : {"Łuczak", "Lis", "Żak", "Zając", "Ćwik", "Cichy"})
        storeStudent({surname, "Jan", QString::number(pesel++)});
    ASSERT_TRUE(window().ReloadStudentsList());
    // Ć folds to C and Ż to Z, so the rest of each name decides the order: "CICHY" < "CWIK", "LIS"
    // < "LUCZAK", "ZAJAC" < "ZAK".
    EXPECT_EQ(rootTexts(), (QStringList{"Cichy Jan", "Ćwik Jan", "Lis Jan", "Łuczak Jan",
                                        "Zając Jan", "Żak Jan"}));
    EXPECT_TRUE(messages().empty());
}

// A damaged file's first name of 10 MB froze the program: the tree laid the label out
// again and again, every form copied the name at each load. The tree shows its first
// 200 characters, the student dialog what a record can hold; choosing the student leaves
// the file whole (a save stores what a record can hold).
TEST_F(WorkflowTest, NameOfMegabytesIsShownCutAndKeptWholeInTheFile)
{
    // 10 * 1024 * 1024 gives a first name of 10485760 characters.
    const QString firstName(10 * 1024 * 1024, u'W');
    storeStudent({"Nowak", firstName, "111"});
    ASSERT_TRUE(window().ReloadStudentsList());
    // The expected label is the first kLongestTreeLabel characters of "surname first-name"
    // followed by an ellipsis.
    const QString label = ("Nowak " + firstName).left(kLongestTreeLabel) + u'…';
    ASSERT_EQ(rootTexts(), QStringList{label});

    click(documentNode(label, "ART-II/205/3 świad. klasa II"));
    EXPECT_EQ(window().selectedStudentTable(), "PESEL111");
    // The dialog field receives only the first kMaxValueBytes characters of the name, not all of
    // it.
    EXPECT_EQ(FDaneUcznia->fieldText("Imie_DATA_EDIT"), firstName.left(kMaxValueBytes));
    EXPECT_TRUE(messages().empty());
    // Scans the stored rows of table PESEL111. whole becomes true only if the first-name row still
    // holds the full name, hex-encoded in Windows-1250 by Cp1250Hex.
    bool whole = false;
    for (const FieldRecord& row : storedRows(workingCopy(), "PESEL111"))
        whole |=
            row.comp_name == "Imie_DATA_EDIT" && row.value == Cp1250Hex(firstName.toStdString());
    EXPECT_TRUE(whole);
}

// A record holds at most 2047 characters of a value: a longer stored value of a document
// field is shown cut, and the next save of the student stores the cut value.
TEST_F(WorkflowTest, StoredValueOver2047CharactersIsCutToThemWhenSavedAgain)
{
    const std::string grade = "ZMIENNA_ObowiazkowyEduOcn1_STR2_DATA_COMBOBOX";
    storeStudent({"Nowak", "Jan", "111"});
    const std::string key = form("TFSwiad205kl2").key().toStdString();
    // The stored grade is 2048 characters long: 2046 'a' plus "bc", which is one over what a
    // record holds.
    std::vector<FieldRecord> rows = {
        {"DANE UCZNIA", "Nazwisko_DATA_EDIT", "Nowak"},
        {"DANE UCZNIA", "Imie_DATA_EDIT", "Jan"},
        {"DANE UCZNIA", "NumerPesel_DATA_EDIT", "111"},
        {key, grade, std::string(2046, 'a') + "bc"},
    };
    ErrorStream es;
    ASSERT_TRUE(ReplaceStudentTable(es, workingCopy(), "PESEL111", rows)) << es.str();
    ASSERT_TRUE(window().ReloadStudentsList());

    click(documentNode("Nowak Jan", "ART-II/205/3 świad. klasa II"));
    // Only an unrelated memo field is changed before OK. The shortened grade therefore comes
    // solely from the save writing back what the form shows.
    editSelectedDocument([&](DocumentForm& certificate, QDialog& dialog) {
        certificate.setText(u"ZMIENNA_Szczegolne_STR2_DATA_MEMO", "uwagi");
        Press(dialog, "OK");
    });

    std::string saved;
    for (const FieldRecord& row : storedRows(workingCopy(), "PESEL111"))
        if (row.id == key && row.comp_name == grade)
            saved = row.value;
    // The saved value ends at "b": 2046 + 1 = 2047 characters, with the "c" dropped.
    EXPECT_EQ(saved, Cp1250Hex(std::string(2046, 'a') + "b"));
    EXPECT_TRUE(messages().empty());
}

TEST_F(WorkflowTest, NamesakesAreReachedAndDeletedByTheirOwnTable)
{
    // Both namesakes have the same name and differ only in PESEL and the fifth field.
    storeStudent({"Nowak", "Jan", "111", "mężczyzna", "7"});
    storeStudent({"Nowak", "Jan", "222", "mężczyzna", "8"});
    ASSERT_TRUE(window().ReloadStudentsList());
    ASSERT_EQ(rootTexts(), (QStringList{"Nowak Jan", "Nowak Jan"}));

    // For each namesake, the document node of that index loads a PESEL into the form. Clicking the
    // student node of the same index must load the same PESEL, so each node leads to its own table
    // rather than to the first name match.
    for (int index : {1, 0}) {
        click(documentNode("Nowak Jan", "ART-II/205/3 świad. klasa II", index));
        const QString pesel = FDaneUcznia->fieldText("NumerPesel_DATA_EDIT");
        click(studentNode("Nowak Jan", index));
        EXPECT_EQ(FDaneUcznia->fieldText("NumerPesel_DATA_EDIT"), pesel);
    }
    // The node's UserRole data is the table name, for example "PESEL222". mid(5) drops the "PESEL"
    // prefix to match the confirmation text.
    const std::string second =
        studentNode("Nowak Jan", 1)->data(0, Qt::UserRole).toString().toStdString();

    click(studentNode("Nowak Jan", 1));
    // Queues "Yes" for the confirmation message, so the delete goes ahead.
    dialogs.answerMessage(Answer::Yes);
    window().UsunUczniaToolButtonClick();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.startsWith("Czy na pewno chcesz skasować dane ucznia: \nNowak "
                                              "Jan\nPESEL " +
                                              QString::fromStdString(second).mid(5) + ": "));
    EXPECT_EQ(messages()[0].caption, "Usuń");
    EXPECT_EQ(messages()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(messages()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(rootTexts(), QStringList{"Nowak Jan"});
    ErrorStream es;
    // 0 means the deleted namesake's table is gone from the working copy. The other namesake stays
    // in the tree.
    EXPECT_EQ(iFunCheckIsStudentExists(es, workingCopy(), second, false), 0);
    EXPECT_TRUE(window().openSet().modified());
}

TEST_F(WorkflowTest, KeyboardSelectionLoadsWhatTheEditCommandsThenShow)
{
    storeStudent({"Adamski", "Piotr", "111", "mężczyzna", "1"});
    storeStudent({"Borek", "Anna", "222", "kobieta", "2"});
    ASSERT_TRUE(window().ReloadStudentsList());
    click(studentNode("Adamski Piotr"));
    EXPECT_EQ(FDaneUcznia->fieldText("Nazwisko_DATA_EDIT"), "Adamski");

    // Down moves from Adamski to Borek, and the move alone loads Borek into the form, with no
    // click.
    pressKey(Qt::Key_Down);
    EXPECT_EQ(window().SelectedNodeText(1), "Borek Anna");
    EXPECT_EQ(FDaneUcznia->fieldText("Nazwisko_DATA_EDIT"), "Borek");
    // Runs when the edit dialog opens. Its PESEL check shows the dialog sees the data that the
    // keyboard move loaded.
    dialogs.answerModal([](QDialog& dialog) {
        EXPECT_EQ(FDaneUcznia->fieldText("NumerPesel_DATA_EDIT"), "222");
        Press(dialog, "Anuluj");
    });
    window().EdytujDaneUczniaToolButtonClick();
    // Even after "Anuluj", editedTable still names the table of the student the keyboard chose.
    EXPECT_EQ(FDaneUcznia->editedTable, "PESEL222");

    // Right expands Borek's node and Down enters its first child, the first document node.
    pressKey(Qt::Key_Right);
    pressKey(Qt::Key_Down);
    EXPECT_EQ(window().SelectedNodeText(0), "ART-II/200/3a świad. kl. I");
    editSelectedDocument([](DocumentForm& certificate, QDialog& dialog) {
        EXPECT_EQ(certificate.className(), "TFSwiad200a");
        Press(dialog, "Anuluj");
    });
    // After a document is chosen, level 1 still reports the student that owns it.
    EXPECT_EQ(window().SelectedNodeText(1), "Borek Anna");
    EXPECT_TRUE(messages().empty());
}

TEST_F(WorkflowTest, PopupEntriesFollowTheSelectionOfTheLastLoad)
{
    storeStudent({"Adamski", "Piotr", "111"});
    ASSERT_TRUE(window().ReloadStudentsList());
    QTreeWidgetItem* student = studentNode("Adamski Piotr");
    struct Case {
        QTreeWidgetItem* node;
        bool studentEntries;
        bool documentEntries;
    };
    // child(2) is the blank separator after the first two documents. It enables the student
    // entries but not the document ones. "Dodajucznia1" stays enabled in every case.
    const Case cases[] = {
        {student, true, false},
        {student->child(2), true, false},  // a separator
        {student->child(0), true, true},
    };
    for (const Case& c : cases) {
        click(c.node);
        EXPECT_EQ(window().action("Edytujdaneucznia1")->isEnabled(), c.studentEntries);
        EXPECT_EQ(window().action("Usundaneucznia1")->isEnabled(), c.studentEntries);
        EXPECT_EQ(window().action("Edytujwybraneswiadectwo2")->isEnabled(), c.documentEntries);
        EXPECT_EQ(window().action("Drukujwybraneswiadectwo2")->isEnabled(), c.documentEntries);
        EXPECT_TRUE(window().action("Dodajucznia1")->isEnabled());
    }
}

TEST_F(WorkflowTest, EveryStudentHasTheFiftyThreeDocumentNodesInTheirFixedOrder)
{
    // Empty strings are separator nodes. They sit among the documents as children of their own, so
    // their places are checked too.
    const QStringList expected = {
        "ART-II/200/3a świad. kl. I",
        "ART-II/200/3 świad. kl. II-III",
        "",
        "ART-II/201/3b świad. szkolne",
        "ART-II/201-w/3b świad. szkolne z wyr.",
        "ART-II/201/3c świad. szkolne",
        "ART-II/201-w/3c świad. szkolne z wyr.",
        "ART-II/201/3 świad. szkolne",
        "ART-II/201-w/3 świad. szkolne z wyr.",
        "",
        "ART-II/220/3 świad. ukończenia",
        "ART-II/220-w/3 świad. ukończenia",
        "",
        "ART-II/280/3 arkusz str. tytułowa",
        "ART-II/280/3 arkusz klasa I",
        "ART-II/280/3 arkusz klasa II",
        "ART-II/280/3 arkusz klasa III",
        "ART-II/280/3 arkusz klasa II/III",
        "ART-II/280/3 arkusz klasa IV/V",
        "ART-II/280/3 arkusz klasa V/VI",
        "",
        "ART-II/203/3 świadectwo szkolne",
        "ART-II/203-w/3 świadectwo szkolne",
        "ART-II/204/3 świadectwo szkolne",
        "ART-II/204/3a świad. szkolne",
        "",
        "ART-II/281/3 arkusz str. tytułowa",
        "ART-II/281/3 świadectwo 201 i 201-w, klasa I",
        "ART-II/281/3 świadectwo 201 i 201-w, klasa II",
        "ART-II/281/3 świadectwo 203 i 203-w, klasa III",
        "ART-II/281/3 świadectwo 201 i 201-w, klasa IV",
        "ART-II/281/3 świadectwo 201 i 201-w klasa V",
        "ART-II/281/3 świadectwo 204, klasa VI",
        "",
        "ART-II/205/3a świad. klasa I",
        "ART-II/205-w/3a świad. klasa I z wyr.",
        "ART-II/205/3 świad. klasa II",
        "ART-II/205-w/3 świad. klasa II wyr.",
        "ART-II/205/3 świad. klasa III",
        "ART-II/205-w/3 świad. klasa III wyr.",
        "ART-II/205/3 świad. klasa IV",
        "ART-II/205-w/3 świad. klasa IV wyr.",
        "ART-II/205/3 świad. klasa V",
        "ART-II/205-w/3 świad. klasa V wyr.",
        "ART-II/205/3 świad. klasa VI",
        "ART-II/205-w/3 świad. klasa VI wyr.",
        "ART-II/221/3 świad. ukończenia",
        "ART-II/221-w/3 świad. ukończenia z wyr.",
        "",
        "ART-II/283/3 arkusz str. tytułowa",
        "ART-II/283/3 arkusz kl. I/II",
        "ART-II/283/3 arkusz kl. II/III/IV/V",
        "ART-II/283/3 arkusz kl. V/VI",
    };
    storeStudent({"Adamski", "Piotr", "111"});
    ASSERT_TRUE(window().ReloadStudentsList());
    const QTreeWidgetItem* student = studentNode("Adamski Piotr");
    ASSERT_NE(student, nullptr);
    QStringList children;
    // Collects the text of every direct child in order, so both order and separators take part in
    // the comparison.
    for (int i = 0; i < student->childCount(); ++i)
        children << student->child(i)->text(0);
    EXPECT_EQ(children, expected);
}

TEST_F(WorkflowTest, ASaveMovesOnlyItsOwnStudentAndTheSelectionIsOnIt)
{
    // Bąk, the middle student, is the one renamed. Adamska's node is used to check that the other
    // nodes are left untouched.
    storeStudent({"Adamska", "Ewa", "101"});
    storeStudent({"Bąk", "Jan", "102"});
    storeStudent({"Cichy", "Jan", "103"});
    ASSERT_TRUE(window().ReloadStudentsList());
    QTreeWidgetItem* other = studentNode("Adamska Ewa");
    QTreeWidgetItem* document = documentNode("Bąk Jan", "ART-II/205/3 świad. klasa II");
    // Choosing a document of Bąk loads Bąk into the form, so every save below edits that same
    // student.
    click(document);

    struct Case {
        const char* surname;
        QStringList roots;
    };
    // Each case renames Bąk and lists the expected root order: "Żak" moves to the end and "Aaron"
    // to the front, while the table stays PESEL102.
    const Case cases[] = {
        {"Bąk", {"Adamska Ewa", "Bąk Jan", "Cichy Jan"}},
        {"Żak", {"Adamska Ewa", "Cichy Jan", "Żak Jan"}},
        {"Aaron", {"Aaron Jan", "Adamska Ewa", "Cichy Jan"}},
    };
    for (const Case& c : cases) {
        FDaneUcznia->fields().setText(u"Nazwisko_DATA_EDIT", c.surname);
        ASSERT_TRUE(window().SaveStudentData()) << c.surname;
        EXPECT_EQ(rootTexts(), c.roots) << c.surname;
        // Compares pointers: the save repositions only its own node, so Adamska's item is still
        // the same object.
        EXPECT_EQ(studentNode("Adamska Ewa"), other)
            << "the other students' nodes stay as they were";
        // The selection moves from the document to its student node. document->parent() still
        // reaches that node after the move, so the document node survives the reordering.
        EXPECT_EQ(window().treeView()->currentItem(), document->parent()) << c.surname;
        EXPECT_TRUE(document->parent()->isSelected()) << c.surname;
        EXPECT_EQ(document->parent()->text(0), QString(c.surname) + " Jan");
        EXPECT_EQ(window().selectedStudentTable(), "PESEL102");
    }
    // A full reload from the file must give the same order that the in-place moves produced.
    const QStringList shown = rootTexts();
    ASSERT_TRUE(window().ReloadStudentsList());
    EXPECT_EQ(rootTexts(), shown) << "the list read from the file agrees";
    EXPECT_TRUE(messages().empty());
}
