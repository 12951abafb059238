// What replaces the open set, and what it leaves behind: an import asks about unsaved
// changes as opening a file does and becomes a set without a file name, so nothing the
// user answers afterwards writes it over the file that was open; imported memos reach
// their forms; a loaded student shows none of the previous one's data; the preview shows
// only a document of the chosen student; only a change counts as one.
#include "tests/main/WorkflowTestSupport.h"

#include <QAction>
#include <QDialog>
#include <QTreeWidgetItem>

#include <filesystem>
#include <fstream>
#include <functional>

#include "forms/DocumentForm.h"
#include "forms/dialogs/StudentDialog.h"
#include "main/Glowna.h"
#include "platform/Controls.h"
#include "store/Cp1250.h"

namespace {

const QString kCertificate = "ART-II/205/3 świad. klasa II";
const QString kSheetPage = "ART-II/283/3 arkusz kl. I/II";
const char* const kCertificateMemo = "ZMIENNA_Szczegolne_STR2_DATA_MEMO";
const char* const kSheetMemo = "ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO";
const char* const kBirthPlace = "ZMIENNA_MiejsceUrodzenia_STR1_DATA_EDIT";

// One student of a music-school export: personal data (`personal` lines added) and the
// document blocks given, each "<KEY>" line followed by its field lines.
std::vector<std::string> ExportRow(const std::string& surname, const std::string& pesel,
                                   const std::vector<std::string>& personal = {},
                                   const std::vector<std::string>& blocks = {})
{
    std::vector<std::string> lines = {
        "<DANE SWIADECTW DLA: " + surname + ">", "<DANE UCZNIA MUZYCZNA>",
        "<Nazwisko_DATA_EDIT>" + surname,        "<Imie_DATA_EDIT>Anna",
        "<Plec_DATA_COMBOBOX>kobieta",           "<NumerPesel_DATA_EDIT>" + pesel};
    lines.insert(lines.end(), personal.begin(), personal.end());
    lines.push_back("</DANE UCZNIA MUZYCZNA>");
    lines.insert(lines.end(), blocks.begin(), blocks.end());
    lines.push_back("</KONIEC DANYCH SWIADECTW>");
    return lines;
}

class OpenSetTest : public WorkflowTest {
protected:
    // The export as the older programs wrote it: Windows-1250, CR LF.
    std::string writeExport(const std::vector<std::vector<std::string>>& students) const
    {
        const std::string path = folders.root() + "/eksport.snv";
        std::ofstream out(path, std::ios::binary);
        for (const auto& student : students)
            for (const std::string& line : student)
                out << Utf8ToCp1250(line) << "\r\n";
        return path;
    }

    // A file of two students open, saved; returns its path.
    std::string openSchoolFile()
    {
        addStudent({"Adamski", "Piotr", "111"});
        addStudent({"Borek", "Anna", "222", "kobieta"});
        dialogs.answerSaveFile(QString::fromStdString(school));
        EXPECT_TRUE(window().Zapisz1Click());
        EXPECT_FALSE(window().openSet().modified());
        return school;
    }

    void import(const std::string& exportPath)
    {
        dialogs.answerOpenFile(QString::fromStdString(exportPath));
        window().action("Importuj1")->trigger();
    }

    const std::string school = folders.root() + "/szkola.sqvlm";
    const std::vector<std::vector<std::string>> twoImported = {ExportRow("Nowy", "333"),
                                                               ExportRow("Obcy", "444")};
};

// The one save-changes question: as "Otwórz plik" has always asked it; "Nowy plik" under
// its own caption and icon.
void ExpectSaveQuestion(const DialogRequest& asked, const std::string& command = "Otworzplik1")
{
    const bool newFile = command == "Nowyplik1";
    EXPECT_EQ(asked.text, "Czy chcesz zapisać zmiany ?");
    EXPECT_EQ(asked.caption, newFile ? "Edycja" : "");
    EXPECT_EQ(asked.icon, newFile ? MsgIcon::Question : MsgIcon::None);
    EXPECT_EQ(asked.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(asked.defaultButton, Answer::Yes);
}

}  // namespace

TEST_F(OpenSetTest, ImportAsksAboutUnsavedChangesAsEveryCommandThatReplacesTheSet)
{
    openSchoolFile();
    // One student added, one deleted, neither saved.
    addStudent({"Cichy", "Olaf", "555"});
    click(studentNode("Adamski Piotr"));
    dialogs.answerMessage(Answer::Yes);
    window().UsunUczniaToolButtonClick();
    const QStringList unsaved = {"Borek Anna", "Cichy Olaf"};
    ASSERT_EQ(rootTexts(), unsaved);
    const std::string exported = writeExport(twoImported);

    const struct {
        const char* command;
    } commands[] = {{"Importuj1"}, {"ImportujSP1"}, {"Otworzplik1"}, {"Nowyplik1"}, {"Koniec1"}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        dialogs.clearRequests();
        dialogs.answerMessage(Answer::Cancel);
        window().action(c.command)->trigger();
        ASSERT_EQ(messages().size(), 1u);
        ExpectSaveQuestion(messages()[0], c.command);
        // Cancelled: nothing chosen, nothing replaced.
        EXPECT_TRUE(dialogs.requestsOf(DialogKind::OpenFile).empty());
        EXPECT_EQ(rootTexts(), unsaved);
        EXPECT_TRUE(window().openSet().modified());
        EXPECT_TRUE(window().isVisible());
    }
    // "Nie" gives the changes up: the export is imported.
    dialogs.clearRequests();
    dialogs.answerMessage(Answer::No);
    import(exported);
    EXPECT_EQ(rootTexts(), (QStringList{"Nowy Anna", "Obcy Anna"}));
}

TEST_F(OpenSetTest, AfterAnImportNoAnswerWritesOverTheFileThatWasOpen)
{
    const std::string file = openSchoolFile();
    const std::string before = ReadFile(file);
    const std::string exported = writeExport(twoImported);
    import(exported);
    ASSERT_EQ(rootTexts(), (QStringList{"Nowy Anna", "Obcy Anna"}));
    EXPECT_EQ(window().currentPath(), "");
    EXPECT_TRUE(window().openSet().modified());
    EXPECT_TRUE(window().statusStrip()->text().contains(QString::fromStdString(exported)));
    EXPECT_FALSE(window().statusStrip()->text().contains("szkola.sqvlm"));
    EXPECT_TRUE(window().windowTitle().endsWith("import z pliku eksport.snv"));

    // Enter takes the default answer; the save then asks for a name, which is cancelled;
    // Koniec is tried with every answer.
    const struct {
        const char* command;
        std::function<void()> answer;
    } cases[] = {
        {"Otworzplik1", [&] { dialogs.answerMessage(Answer::Yes).answerSaveFile(std::nullopt); }},
        {"Zapisz1", [&] { dialogs.answerSaveFile(std::nullopt); }},
        {"SaveButton", [&] { dialogs.answerSaveFile(std::nullopt); }},
        {"Nowyplik1", [&] { dialogs.answerMessage(Answer::Yes).answerSaveFile(std::nullopt); }},
        {"Koniec1", [&] { dialogs.answerMessage(Answer::Yes).answerSaveFile(std::nullopt); }},
        {"Koniec1", [&] { dialogs.answerMessage(Answer::No).answerMessage(Answer::No); }},
        {"Koniec1", [&] { dialogs.answerMessage(Answer::Cancel); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        dialogs.clearRequests();
        c.answer();
        window().action(c.command)->trigger();
        EXPECT_EQ(dialogs.pendingAnswers(), 0u);
        if (!messages().empty())
            ExpectSaveQuestion(messages()[0], c.command);
        EXPECT_EQ(ReadFile(file), before);
        EXPECT_EQ(rootTexts(), (QStringList{"Nowy Anna", "Obcy Anna"}));
        EXPECT_TRUE(window().isVisible());
    }
    // Saved under a name of its own, the set is a file like any other.
    const std::string own = folders.root() + "/import.sqvlm";
    dialogs.answerSaveFile(QString::fromStdString(own));
    window().action("Zapisz1")->trigger();
    EXPECT_EQ(window().currentPath().toStdString(), own);
    EXPECT_EQ(window().statusStrip()->text().toStdString(), own);
    EXPECT_FALSE(window().windowTitle().contains("import"));
    EXPECT_FALSE(window().openSet().modified());
    EXPECT_EQ(ReadFile(file), before);
}

TEST_F(OpenSetTest, ImportWithAFailedSaveOfTheChangesImportsNothing)
{
    addStudent({"Adamski", "Piotr", "111"});
    const std::string exported = writeExport(twoImported);
    const std::optional<QString> names[] = {
        std::nullopt, QString::fromStdString(folders.root() + "/brak/katalogu/szkola.sqvlm")};
    for (const auto& name : names) {
        dialogs.clearRequests();
        dialogs.answerMessage(Answer::Yes).answerSaveFile(name);
        if (name)
            dialogs.answerMessage(Answer::Ok);  // the failed copy's message
        window().action("Importuj1")->trigger();
        EXPECT_EQ(dialogs.pendingAnswers(), 0u);
        EXPECT_TRUE(dialogs.requestsOf(DialogKind::OpenFile).empty());
        EXPECT_EQ(rootTexts(), QStringList{"Adamski Piotr"});
        EXPECT_TRUE(window().openSet().modified());
    }
}

TEST_F(OpenSetTest, ImportedMemosShowInTheirFormsAndASaveKeepsThem)
{
    import(writeExport({ExportRow(
        "Nowak", "123", {},
        {"<KLASA II MUZYCZNA>", std::string("<") + kCertificateMemo + ">laureatka konkursu",
         std::string("<") + kCertificateMemo + ">pianistycznego", "</KLASA II MUZYCZNA>",
         "<ARKUSZ OCEN STR 2 MUZYCZNA>", std::string("<") + kSheetMemo + ">pierwszy wiersz",
         std::string("<") + kSheetMemo + ">drugi wiersz", "</ARKUSZ OCEN STR 2 MUZYCZNA>"})}));
    ASSERT_EQ(rootTexts(), QStringList{"Nowak Anna"});
    const QString certificateText = "laureatka konkursu\r\npianistycznego";
    const QString sheetText = "pierwszy wiersz\r\ndrugi wiersz";

    click(documentNode("Nowak Anna", kSheetPage));
    EXPECT_TRUE(form("TFArkusz283str2").text(QString(kSheetMemo)).startsWith(sheetText));
    click(documentNode("Nowak Anna", kCertificate));
    EXPECT_EQ(form("TFSwiad205kl2").text(QString(kCertificateMemo)), certificateText);

    // The student saved by the certificate's "OK", then the set saved to a file.
    editSelectedDocument([](DocumentForm&, QDialog& dialog) { Press(dialog, "OK"); });
    const std::string file = folders.root() + "/nowak.sqvlm";
    dialogs.answerSaveFile(QString::fromStdString(file));
    ASSERT_TRUE(window().Zapisz1Click());
    const auto rows = storedRows(file, "PESEL123");
    const auto row = [&](const std::string& id, const std::string& name) {
        for (const FieldRecord& r : rows)
            if (r.id == id && r.comp_name == name)
                return r.value;
        return std::string("(none)");
    };
    EXPECT_EQ(row("KLASA II MUZYCZNA", kCertificateMemo), Cp1250Hex(certificateText.toStdString()));
    EXPECT_EQ(row("ARKUSZ OCEN STR 2 MUZYCZNA", std::string(kSheetMemo) + "01"),
              Cp1250Hex("pierwszy wiersz"));
    EXPECT_EQ(row("ARKUSZ OCEN STR 2 MUZYCZNA", std::string(kSheetMemo) + "02"),
              Cp1250Hex("drugi wiersz"));
    click(documentNode("Nowak Anna", kCertificate));
    EXPECT_EQ(form("TFSwiad205kl2").text(QString(kCertificateMemo)), certificateText);
}

TEST_F(OpenSetTest, ALoadedStudentShowsNoneOfThePreviousStudentsData)
{
    import(writeExport(
        {ExportRow("Gdański", "1",
                   {"<UrodzonyDnia_DATA_EDIT>3 maja", "<UrodzonyRok_DATA_COMBOBOX>2014 r.",
                    "<UrodzonyMiasto_DATA_COMBOBOX>Gdańsku",
                    "<UrodzonyWoj_DATA_COMBOBOX>pomorskie"}),
         ExportRow("Zieliński", "2")}));
    click(documentNode("Gdański Anna", kCertificate));
    ASSERT_EQ(form("TFSwiad205kl2").text(QString(kBirthPlace)), "Gdańsku");

    click(documentNode("Zieliński Anna", kCertificate));
    for (const char* field :
         {"UrodzonyRok_DATA_COMBOBOX", "UrodzonyMiasto_DATA_COMBOBOX", "UrodzonyWoj_DATA_COMBOBOX"})
        EXPECT_EQ(FDaneUcznia->fieldText(field), "") << field;
    EXPECT_EQ(form("TFSwiad205kl2").text(QString(kBirthPlace)), "");

    // The student dialog's "OK" stores what it shows: nothing of the other student.
    dialogs.answerModal([](QDialog& dialog) { Press(dialog, "OK"); });
    window().EdytujDaneUczniaToolButtonClick();
    for (const FieldRecord& r : storedRows(workingCopy(), "PESEL2")) {
        if (r.comp_name.starts_with("Urodzony")) {
            EXPECT_EQ(r.value, "") << r.comp_name;
        }
    }

    // Only a new student starts with the birth year, town and voivodeship typed last.
    click(documentNode("Gdański Anna", kCertificate));
    dialogs.answerModal([](QDialog& dialog) {
        EXPECT_EQ(FDaneUcznia->fieldText("UrodzonyMiasto_DATA_COMBOBOX"), "Gdańsku");
        EXPECT_EQ(FDaneUcznia->fieldText("Nazwisko_DATA_EDIT"), "");
        Press(dialog, "Anuluj");
    });
    window().DodajUczniaToolButtonClick();
}

TEST_F(OpenSetTest, ThePreviewShowsOnlyADocumentOfTheChosenStudent)
{
    const std::string file = openSchoolFile();
    const std::string exported = writeExport(twoImported);
    const auto previewed = [this] { return window().image(0)->picture(); };
    const struct {
        const char* what;
        std::function<void()> replace;
    } cases[] = {
        {"Otwórz plik",
         [&] {
             dialogs.answerOpenFile(QString::fromStdString(file));
             window().action("Otworzplik1")->trigger();
         }},
        {"Importuj", [&] { import(exported); }},
        {"Nowy plik", [&] { window().action("Nowyplik1")->trigger(); }},
        {"another student chosen", [&] { click(studentNode("Borek Anna")); }},
        {"the student deleted",
         [&] {
             click(studentNode("Adamski Piotr"));
             dialogs.answerMessage(Answer::Yes);
             window().UsunUczniaToolButtonClick();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.answerOpenFile(QString::fromStdString(file));
        window().OtworzPlikToolButtonClick();
        click(documentNode("Adamski Piotr", kCertificate));
        const QImage shown = previewed();
        ASSERT_FALSE(shown.isNull());
        c.replace();
        EXPECT_TRUE(previewed().isNull());
        // Whatever was answered, nothing is left to ask about before the next case.
        window().openSet().setModified(false);
    }
}

TEST_F(OpenSetTest, OnlyAChangeCountsAsOne)
{
    const std::string file = openSchoolFile();
    const std::string other = folders.root() + "/inny.sqvlm";
    std::filesystem::copy_file(file, other);
    click(documentNode("Adamski Piotr", kCertificate));
    const auto quitAskingOnly = [&](const char* what) {
        SCOPED_TRACE(what);
        dialogs.clearRequests();
        dialogs.answerMessage(Answer::No);
        window().action("Koniec1")->trigger();
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, "Czy na pewno chcesz zakończyć pracę ?");
    };

    // "OK" with nothing typed is no change, neither the form's nor the student dialog's: the
    // first time too, as adding him stored what the certificate shows of his personal data.
    const auto okChangesNothing = [&](const std::string& when) {
        editSelectedDocument([](DocumentForm&, QDialog& dialog) { Press(dialog, "OK"); });
        EXPECT_FALSE(window().openSet().modified());
        quitAskingOnly(("the form's OK, " + when).c_str());
        dialogs.answerModal([](QDialog& dialog) { Press(dialog, "OK"); });
        window().EdytujDaneUczniaToolButtonClick();
        EXPECT_FALSE(window().openSet().modified());
        quitAskingOnly(("the student dialog's OK, " + when).c_str());
        click(documentNode("Adamski Piotr", kCertificate));
    };
    okChangesNothing("the first time");
    // Viewed and closed with "Anuluj".
    editSelectedDocument([](DocumentForm&, QDialog& dialog) { Press(dialog, "Anuluj"); });
    EXPECT_FALSE(window().openSet().modified());
    quitAskingOnly("Anuluj");
    okChangesNothing("again");

    // A change counts; given up, it is not asked about again once another file is open.
    editSelectedDocument([](DocumentForm& certificate, QDialog& dialog) {
        certificate.setText(QString(kCertificateMemo), "zmiana");
        Press(dialog, "OK");
    });
    EXPECT_TRUE(window().openSet().modified());
    dialogs.clearRequests();
    dialogs.answerMessage(Answer::No).answerMessage(Answer::No);
    window().action("Koniec1")->trigger();
    ASSERT_EQ(messages().size(), 2u);
    ExpectSaveQuestion(messages()[0]);
    dialogs.answerMessage(Answer::No).answerOpenFile(QString::fromStdString(other));
    window().OtworzPlikToolButtonClick();
    EXPECT_FALSE(window().openSet().modified());
    quitAskingOnly("another file opened");
}
