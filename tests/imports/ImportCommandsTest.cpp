/*
 * Tests the music-school and primary-school import commands through the ImportTest fixture. Each
 * test writes an export with the helpers, queues the path as the answer of the scripted open-file
 * dialog, and runs the command against the host. It then checks the messages shown, the host's
 * tree, reload count and modified flag, and the rows left in the SQLite working copy. The cases
 * cover a clean import, files that are refused whole, students that are skipped or stored without
 * a PESEL, and values that are cut or stripped. StoredControlBytes reads every table of the stored
 * file raw, so the check covers all tables without knowing their names.
 */
#include <filesystem>
#include <fstream>

#include <sqlite3.h>

#include "main/ImportCommands.h"
#include "store/Folders.h"
#include "tests/imports/ImportTestSupport.h"

namespace {

// Windows-1250 bytes of the Polish surnames: Żak, Zając, Łuczak.
const std::string kZak = "\xAF"
                         "ak";
const std::string kZajac = "Zaj\xB9"
                           "c";
const std::string kLuczak = "\xA3"
                            "uczak";

// The stored bytes of every value in the file that are control characters other than a
// memo's line breaks: C0, DEL and the Windows-1250 bytes that read as C1 (the five the
// code page leaves unassigned).
int StoredControlBytes(const std::string& path)
{
    sqlite3* db = nullptr;
    // The file is opened read-only, so counting cannot change the working copy the other checks
    // read.
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::vector<std::string> tables;
    sqlite3_stmt* stmt = nullptr;
    // Reading table names from sqlite_master covers every table the import created, whatever PESEL
    // names it.
    sqlite3_prepare_v2(db, "select name from sqlite_master where type='table'", -1, &stmt, nullptr);
    // The names are collected in full before any table is read, because the same statement pointer
    // is reused for each table's query below.
    while (sqlite3_step(stmt) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    int found = 0;
    for (const std::string& table : tables) {
        // The name is wrapped in double quotes and each embedded quote is doubled. This makes any
        // table name one SQL identifier: a name with spaces or quotes is not read as syntax.
        std::string quoted = "\"";
        for (char c : table)
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        // The quote that closes the identifier is added here, since quoted only holds the opening
        // quote and the escaped name.
        const std::string sql = "select id, comp_name, value from " + quoted + "\"";
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // The value is read as a blob so the bytes come back exactly as stored, with no text
            // conversion. Its length comes from sqlite3_column_bytes, not from a terminating zero.
            const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, 2));
            for (int i = 0; i < sqlite3_column_bytes(stmt, 2); ++i) {
                const unsigned char b = bytes[i];
                // Each test adds 0 or 1 per byte. For example, a stored "dru\x07ga" would add 1
                // for BEL, while the CR and LF of a memo add nothing.
                found += (b < 0x20 && b != '\r' && b != '\n') || b == 0x7F || b == 0x81 ||
                         b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98;
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return found;
}

class ImportCommands : public ImportTest {
protected:
    bool importFileLeftBehind() const
    {
        // An import that finished or failed must have removed both its temporary database and that
        // file's SQLite rollback journal.
        return FileExists(folders.dataFile("data_import.sqtmp")) ||
               FileExists(folders.dataFile("data_import.sqtmp-journal"));
    }
    // The command asked for one file, with this title and filter, and showed no message.
    void expectOneQuietFileDialog(const QString& title, const QString& filter) const
    {
        const auto opened = dialogs.requestsOf(DialogKind::OpenFile);
        // ASSERT returns from this helper when the count is not one, so opened[0] below is never
        // read out of range.
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].caption, title);
        EXPECT_EQ(opened[0].detail, filter);
        EXPECT_TRUE(messages().empty());
    }
};

}  // namespace

TEST_F(ImportCommands, MusicSchoolExportReplacesTheStudentsAndSetsModified)
{
    prepareWorkingCopy();
    const std::string source =
        writeExport("szkola.snv", Join({
                                      {"header line of the older program"},
                                      MusicSchoolStudent(kZak, "Anna", "11111111111"),
                                      MusicSchoolStudent(kLuczak, "Jan", "22222222222"),
                                      {"line between students"},
                                      MusicSchoolStudent(kZajac, "Ewa", "33333333333"),
                                  }));
    // The queued answer is what the command's open-file request receives. Without it the command
    // would have no path to import.
    dialogs.answerOpenFile(QString::fromStdString(source));
    // A journal left by an import that was killed must not be played back into this one.
    std::ofstream(folders.dataFile("data_import.sqtmp-journal"), std::ios::binary)
        << std::string(512, 'j');

    // Importuj1Click is the music-school (.snv) import. ImportButtonClick, used below, is the
    // primary-school (.m46) one.
    Importuj1Click(host);

    expectOneQuietFileDialog("Import danych", "Sonavera(*.snv)|*.snv");
    EXPECT_TRUE(host.set.modified());
    EXPECT_EQ(host.reloads, 1);
    // In UTF-8 byte order Zając would come before Łuczak. The expected order follows the Polish
    // alphabet instead: Ł before Z, and Zając before Żak.
    EXPECT_EQ(host.tree, (std::vector<std::string>{"Łuczak Jan", "Zając Ewa", "Żak Anna"}));
    const auto rows = workingCopyRows("PESEL11111111111");
    // Six rows for a music-school student: the personal rows of DANE UCZNIA and those of the class
    // block, which ends with the memo.
    ASSERT_EQ(rows.size(), 6u);
    // The surname was written in Windows-1250 and must be stored as UTF-8 "Żak".
    EXPECT_EQ(rows[0], (FieldRecord{"DANE UCZNIA", "Nazwisko_DATA_EDIT", "Żak"}));
    EXPECT_EQ(rows[5], (FieldRecord{"KLASA II MUZYCZNA", "ZMIENNA_Uwagi_DATA_MEMO",
                                    "pierwsza\r\ndruga\r\ntrzecia"}));
    // This also shows that the stale journal written before the click was removed, and not only
    // left unused.
    EXPECT_FALSE(importFileLeftBehind());
}

TEST_F(ImportCommands, PrimarySchoolExportStoresThePeselUnderTheStudentDialogsName)
{
    const std::string source =
        writeExport("sp.m46", PrimarySchoolStudent("Nowak", "Jan", "44444444444"));
    dialogs.answerOpenFile(QString::fromStdString(source));

    ImportButtonClick(host);

    // The primary-school command asks with its own title and filter, so a wrong dialog text would
    // fail here.
    expectOneQuietFileDialog("Import danych uczniów z SP 4-6", "Miralenska(*.m46)|*.m46");
    EXPECT_TRUE(host.set.modified());
    EXPECT_EQ(host.tree, std::vector<std::string>{"Nowak Jan"});
    // Only the four DANE UCZNIA rows are expected: the primary-school export gives no document
    // blocks.
    EXPECT_EQ(workingCopyRows("PESEL44444444444"),
              (std::vector<FieldRecord>{{"DANE UCZNIA", "Nazwisko_DATA_EDIT", "Nowak"},
                                        {"DANE UCZNIA", "Imie_DATA_EDIT", "Jan"},
                                        {"DANE UCZNIA", "NumerPesel_DATA_EDIT", "44444444444"},
                                        {"DANE UCZNIA", "Plec_DATA_COMBOBOX", "kobieta"}}));
}

TEST_F(ImportCommands, FailedImportKeepsTheWorkingCopyAndShowsTheReason)
{
    prepareWorkingCopy();
    const std::vector<StudentEntry> before = workingCopyStudents();
    const std::string missing = folders.dataFile("brak.snv");
    const std::string folder = folders.dataFile("katalog.snv");
    // A directory with an export's name reaches the "not a regular file" reason rather than "does
    // not exist".
    std::filesystem::create_directory(folder);
    // The first student's document block has no end line: read on, it would swallow the
    // second student as rows of the first.
    ExportLines unterminated = MusicSchoolStudent("Nowak", "Jan", "55555555555");
    unterminated.erase(unterminated.begin() + 12);
    const std::string open =
        writeExport("bez_konca.snv", Join({
                                         unterminated,
                                         MusicSchoolStudent("Kowal", "Ewa", "66666666666"),
                                     }));
    // The primary-school export chosen in the music-school import.
    const std::string otherFormat =
        writeExport("zle.snv", PrimarySchoolStudent("Nowak", "Jan", "1"));
    // Lines ended by CR alone read as one line: one empty nameless student.
    const std::string crOnly = folders.dataFile("mac.snv");
    {
        // The inner scope closes the stream, so the file is complete on disk before the import
        // reads it.
        std::ofstream out(crOnly, std::ios::binary);
        for (const std::string& line : MusicSchoolStudent("Nowak", "Jan", "7"))
            out << line << "\r";
    }
    // A file with one line and no student block gives the "no student" reason.
    const std::string empty = writeExport("pusty.snv", {"no student here"});
    const std::string notExport = "Wybrany plik nie jest eksportem danych Sonavera (*.snv):\n";
    const struct {
        std::string source;
        std::string reason;
    } cases[] = {
        {missing, "Plik źródłowy nie istnieje: \n" + missing},
        {folder, "Plik źródłowy nie jest zwykłym plikiem (katalog): \n" + folder},
        {open, "Blok \"KLASA II MUZYCZNA\" z wiersza 8 nie ma wiersza końcowego \"</KLASA II "
               "MUZYCZNA>\". Import przerwano, dane nie zostały zmienione."},
        {otherFormat,
         notExport + otherFormat + "\n\nUczeń z wiersza 1 nie ma danych osobowych w tym formacie."},
        {crOnly,
         notExport + crOnly +
             "\n\nWiersz 1 zawiera znak CR bez znaku LF: plik ma nieznany podział na wiersze."},
        {empty, notExport + empty + "\n\nPlik nie zawiera danych żadnego ucznia."},
    };
    // Each case must fail as a whole. It shows one error box with the reason after a fixed
    // preamble, and leaves the students, the modified flag, the reload count and the temporary
    // files as they were.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        // Clearing the recorded requests makes messages() hold only this case's box.
        // answerMessage(Ok) dismisses that box.
        dialogs.clearRequests();
        dialogs.answerOpenFile(QString::fromStdString(c.source)).answerMessage(Answer::Ok);

        Importuj1Click(host);

        const auto shown = messages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text.toStdString(), "Błąd podczas importu danych.\n\n" + c.reason);
        EXPECT_EQ(shown[0].caption, "Błąd");
        EXPECT_EQ(shown[0].icon, MsgIcon::Error);
        EXPECT_EQ(shown[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(workingCopyStudents(), before);
        EXPECT_FALSE(host.set.modified());
        EXPECT_EQ(host.reloads, 0);
        EXPECT_FALSE(importFileLeftBehind());
        // The fixture's window must not be left visible after a failed import.
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(ImportCommands, RepeatedOrMissingPeselSkipsOnlyThatStudentAndSaysWhich)
{
    prepareWorkingCopy();
    // An empty third argument keeps the PESEL line but leaves its value empty.
    ExportLines withoutPesel = MusicSchoolStudent("Bez", "Numeru", "");
    ExportLines secondWithoutPesel = MusicSchoolStudent("Drugi", "Bez", "");
    // Without the PESEL line itself (the line after the first and the last name).
    ExportLines withoutPeselLine = MusicSchoolStudent("Brak", "Linii", "");
    // Without that line this student spans 13 lines, not 14. The expected notes count on this:
    // Brak Linii at 57, Drugi Brak at 57 + 13 = 70, Dlugi Opis at 70 + 13 = 83.
    withoutPeselLine.erase(withoutPeselLine.begin() + 4);
    ExportLines secondWithoutPeselLine = MusicSchoolStudent("Drugi", "Brak", "");
    secondWithoutPeselLine.erase(secondWithoutPeselLine.begin() + 4);
    // A grade-sheet page keeps a memo's lines as rows, 99 at most.
    ExportLines longMemo = MusicSchoolStudent("Dlugi", "Opis", "88888888888");
    // The 101 memo lines are one page's rows, two more than the 99 kept. The note below therefore
    // ends in "(2)".
    ExportLines sheet(101, "<ZMIENNA_Uwagi_DATA_MEMO>dalej");
    sheet.insert(sheet.begin(), "<ARKUSZ OCEN STR 2 MUZYCZNA>");
    sheet.push_back("</ARKUSZ OCEN STR 2 MUZYCZNA>");
    // Inserting before end() - 1 puts the page inside the student, ahead of his closing line.
    longMemo.insert(longMemo.end() - 1, sheet.begin(), sheet.end());
    const std::string source =
        writeExport("powtorzony.snv", Join({
                                          MusicSchoolStudent("Nowak", "Jan", "55555555555"),
                                          MusicSchoolStudent("Kowal", "Ewa", "55555555555"),
                                          withoutPesel,
                                          secondWithoutPesel,
                                          withoutPeselLine,
                                          secondWithoutPeselLine,
                                          longMemo,
                                          MusicSchoolStudent("Zaorski", "Piotr", "77777777777"),
                                      }));
    // The Ok answer dismisses the closing warning that lists the exceptions.
    dialogs.answerOpenFile(QString::fromStdString(source)).answerMessage(Answer::Ok);

    Importuj1Click(host);

    // Every student stored without a PESEL is named; of one skipped for the lack of it, a
    // boy or a girl, the note tells how to bring that person in, in words that fit both.
    const std::string kBringIn =
        ", a program rozróżnia uczniów po numerze PESEL; wpisz numer PESEL tej osoby w pliku "
        "eksportu i zaimportuj plik ponownie albo dodaj ją z numerem PESEL przyciskiem \"Dodaj "
        "nowego ucznia\"";
    ASSERT_EQ(messages().size(), 1u);
    // Each full student spans 14 lines, so the starts run 1, 15, 29, 43. Kowal is skipped because
    // Nowak, found first, holds PESEL 55555555555. Zaorski at 97 imports cleanly and has no line.
    EXPECT_EQ(
        messages()[0].text.toStdString(),
        "Dane zostały zaimportowane, z wyjątkiem:\n"
        "\nuczeń Kowal Ewa z wiersza 15 (PESEL 55555555555): pominięty, ten sam numer PESEL ma "
        "uczeń Nowak Jan z wiersza 1"
        "\nuczeń Bez Numeru z wiersza 29 (bez numeru PESEL): brak danych w polu \"numer PESEL\"; "
        "uzupełnij je w oknie \"Dane ucznia\""
        "\nuczeń Drugi Bez z wiersza 43 (bez numeru PESEL): pominięty, bez numeru PESEL jest już "
        "uczeń Bez Numeru z wiersza 29" +
            kBringIn +
            "\nuczeń Brak Linii z wiersza 57 (bez numeru PESEL): pominięty, bez numeru PESEL jest "
            "już uczeń Bez Numeru z wiersza 29" +
            kBringIn +
            "\nuczeń Drugi Brak z wiersza 70 (bez numeru PESEL): pominięty, bez numeru PESEL jest "
            "już uczeń Bez Numeru z wiersza 29" +
            kBringIn +
            "\nuczeń Dlugi Opis z wiersza 83 (PESEL 88888888888): pominięto wiersze notatki "
            "ZMIENNA_Uwagi_DATA_MEMO (ARKUSZ OCEN STR 2 MUZYCZNA) ponad 99 (2)");
    EXPECT_EQ(messages()[0].caption, "Import danych");
    EXPECT_EQ(messages()[0].icon, MsgIcon::Warning);
    // Of the five students without a PESEL only Bez Numeru, the first one, is kept. The tree is
    // sorted.
    EXPECT_EQ(host.tree,
              (std::vector<std::string>{"Bez Numeru", "Dlugi Opis", "Nowak Jan", "Zaorski Piotr"}));
    // Bez Numeru's PESEL line is present but empty, so his table is named "PESEL" alone.
    EXPECT_EQ(workingCopyRows("PESEL")[0].value, "Bez");
    EXPECT_EQ(workingCopyRows("PESEL55555555555")[0].value, "Nowak");
    // The 105 rows are four personal rows, the two rows of the class block and the 99 memo rows
    // kept of 101.
    EXPECT_EQ(workingCopyRows("PESEL88888888888").size(), 4u + 2u + 99u);
    EXPECT_TRUE(host.set.modified());
}

// A student whose export has no PESEL line and one whose PESEL is empty are the one student
// without a PESEL: the first is stored, under the table his PESEL line names (none: the
// empty name), and every later one is skipped and named with him.
TEST_F(ImportCommands, StudentsWithoutAPeselLineOrWithAnEmptyOneAreOneStudent)
{
    // The helper drops the PESEL line, making a 13-line student. The empty helper below keeps it
    // and makes 14 lines.
    const auto noLine = [](const std::string& surname) {
        ExportLines lines = MusicSchoolStudent(surname, "Jan", "");
        lines.erase(lines.begin() + 4);  // the line after the first and the last name
        return lines;
    };
    const auto empty = [](const std::string& surname) {
        return MusicSchoolStudent(surname, "Jan", "");
    };
    const std::string kLacks = " (bez numeru PESEL): brak danych w polu \"numer PESEL\"; "
                               "uzupełnij je w oknie \"Dane ucznia\"";
    const std::string kBringIn =
        ", a program rozróżnia uczniów po numerze PESEL; wpisz numer PESEL tej osoby w pliku "
        "eksportu i zaimportuj plik ponownie albo dodaj ją z numerem PESEL przyciskiem \"Dodaj "
        "nowego ucznia\"";
    // The helper builds the note for a skipped student from his line and the line of the student
    // already stored. Both first names are "Jan", as the helpers give them.
    const auto skipped = [&](const std::string& who, long long line, const std::string& kept,
                             long long keptLine) {
        return "uczeń " + who + " Jan z wiersza " + std::to_string(line) +
               " (bez numeru PESEL): pominięty, bez numeru PESEL jest już uczeń " + kept +
               " Jan z wiersza " + std::to_string(keptLine) + kBringIn;
    };
    struct Case {
        const char* what;
        std::vector<ExportLines> students;
        std::vector<StudentEntry> kept;  // the working copy's students, as listed
        std::vector<std::string> notes;  // after "Dane zostały zaimportowane, z wyjątkiem:\n"
    };
    // A student with his PESEL line spans 14 lines of the export, without it 13.
    const Case cases[] = {
        {"no PESEL line",
         {noLine("Alfa")},
         {{"Alfa Jan", ""}},
         {"uczeń Alfa Jan z wiersza 1" + kLacks}},
        {"an empty PESEL",
         {empty("Beta")},
         {{"Beta Jan", "PESEL"}},
         {"uczeń Beta Jan z wiersza 1" + kLacks}},
        {"no line, then an empty one",
         {noLine("Alfa"), empty("Beta")},
         {{"Alfa Jan", ""}},
         {"uczeń Alfa Jan z wiersza 1" + kLacks, skipped("Beta", 14, "Alfa", 1)}},
        {"an empty one, then no line",
         {empty("Beta"), noLine("Alfa")},
         {{"Beta Jan", "PESEL"}},
         {"uczeń Beta Jan z wiersza 1" + kLacks, skipped("Alfa", 15, "Beta", 1)}},
        {"three",
         {noLine("Alfa"), empty("Beta"), noLine("Gamma")},
         {{"Alfa Jan", ""}},
         {"uczeń Alfa Jan z wiersza 1" + kLacks, skipped("Beta", 14, "Alfa", 1),
          skipped("Gamma", 28, "Alfa", 1)}},
    };
    // In "three", Gamma starts on 1 + 13 + 14 = 28, after Alfa's 13 lines and Beta's 14.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh working copy, so students kept by the case before are not
        // left in it.
        prepareWorkingCopy();
        host.set.setModified(false);  // the case before left it imported, unsaved
        ExportLines lines;
        // The students are joined in order, so the expected line numbers follow from their lengths
        // alone.
        for (const ExportLines& student : c.students)
            lines.insert(lines.end(), student.begin(), student.end());
        const std::string source = writeExport("bez_peselu.snv", lines);
        dialogs.clearRequests();
        dialogs.answerOpenFile(QString::fromStdString(source)).answerMessage(Answer::Ok);

        Importuj1Click(host);

        std::string note = "Dane zostały zaimportowane, z wyjątkiem:\n";
        for (const std::string& line : c.notes)
            note += "\n" + line;
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text.toStdString(), note);
        EXPECT_EQ(workingCopyStudents(), c.kept);
    }
}

// Nothing the student dialog would refuse is stored: a student whose PESEL it would refuse
// is skipped, a control character is left out of the value that holds it, and the closing
// message names the student each time, and the field.
TEST_F(ImportCommands, WhatTheStudentDialogWouldRefuseIsSkippedOrLeftOutAndNamed)
{
    const std::string nul(1, '\0');
    // Miłosz Jan, with SOH, ESC, TAB, DEL and an unassigned Windows-1250 byte (U+0081) in his
    // names, GS in a certificate's field and BEL in a memo line.
    const auto controlsInNames = [](const ExportLines& student) {
        ExportLines lines = student;
        lines[2] = "<Nazwisko_DATA_EDIT>Mi\x01\xB3\x1Bosz";
        lines[3] = "<Imie_DATA_EDIT>\tJa\x81n\x7F";
        lines[8] = "<ZMIENNA_Klasa_DATA_EDIT>I\x1DI";
        lines[10] = "<ZMIENNA_Uwagi_DATA_MEMO>dru\x07ga";
        return lines;
    };
    // The shared end of each refusal note. Each note's start names the student, his line and his
    // PESEL as quoted in the message.
    const std::string refused =
        "): pominięty, numer PESEL nie jest prawidłowy lub zawiera niedozwolone znaki";
    const struct {
        const char* format;
        void (*command)(ImportHost&);
        ExportLines (*student)(const std::string&, const std::string&, const std::string&);
        const char* file;
        const char* documentFields;  // the certificate's fields named: only the music school's
                                     // export has its blocks imported
    } formats[] = {
        {"music school", Importuj1Click, MusicSchoolStudent, "kontrola.snv",
         ", ZMIENNA_Klasa_DATA_EDIT (KLASA II MUZYCZNA), ZMIENNA_Uwagi_DATA_MEMO (KLASA II "
         "MUZYCZNA)"},
        {"primary school", ImportButtonClick, PrimarySchoolStudent, "kontrola.m46", ""},
    };
    for (const auto& f : formats) {
        SCOPED_TRACE(f.format);
        // Every student takes 14 lines in both formats, so one expected message serves both. Only
        // the tail of the certificate's fields differs between them.
        const std::string source =
            writeExport(f.file, Join({
                                    f.student("Nowak", "Jan", "85010112345"),
                                    f.student("Dlugi", "Numer", std::string(300, '1')),
                                    f.student("Wstrzyk", "Sql", "'; drop table x;--"),
                                    f.student("Zero", "Bajt", "123" + nul + "45"),
                                    f.student("Pusty", "Znak", "1234\x7F"),
                                    f.student("Kon" + nul + "trol", "Adam", "22222222222"),
                                    controlsInNames(f.student("x", "y", "33333333333")),
                                    // Letters pass the dialog's check as digits do.
                                    f.student("Litera", "Ewa", "4405140145X"),
                                }));
        dialogs.clearRequests();
        dialogs.answerOpenFile(QString::fromStdString(source)).answerMessage(Answer::Ok);
        // The flag is cleared between formats, since the music-school pass leaves it set.
        host.set.setModified(false);

        f.command(host);

        ASSERT_EQ(messages().size(), 1u);
        // In a note, an over-long PESEL is cut to 20 characters and an ellipsis. NUL and DEL are
        // written as [U+0000] and [U+007F], so they show.
        EXPECT_EQ(messages()[0].text.toStdString(),
                  "Dane zostały zaimportowane, z wyjątkiem:\n"
                  "\nuczeń Dlugi Numer z wiersza 15 (PESEL \"11111111111111111111…\"" +
                      refused + "\nuczeń Wstrzyk Sql z wiersza 29 (PESEL \"'; drop table x;--\"" +
                      refused + "\nuczeń Zero Bajt z wiersza 43 (PESEL \"123[U+0000]45\"" +
                      refused + "\nuczeń Pusty Znak z wiersza 57 (PESEL \"1234[U+007F]\"" +
                      refused +
                      "\nuczeń Kontrol Adam z wiersza 71 (PESEL 22222222222): pominięto znaki "
                      "sterujące w polu \"nazwisko\""
                      "\nuczeń Miłosz Jan z wiersza 85 (PESEL 33333333333): pominięto znaki "
                      "sterujące w polach \"nazwisko\", \"imię\"" +
                      f.documentFields);
        EXPECT_EQ(messages()[0].caption, "Import danych");
        EXPECT_EQ(messages()[0].icon, MsgIcon::Warning);
        // The stripped names are what the tree shows: Kon\0trol becomes Kontrol, and SOH and ESC
        // are removed from Miłosz. The four refused students are missing, while Litera Ewa, with a
        // letter in his PESEL, is kept.
        EXPECT_EQ(host.tree, (std::vector<std::string>{"Kontrol Adam", "Litera Ewa", "Miłosz Jan",
                                                       "Nowak Jan"}));
        // No stored value of either pass may keep a control byte that StoredControlBytes counts.
        EXPECT_EQ(StoredControlBytes(workingCopy()), 0);
        const std::vector<FieldRecord> nowak = workingCopyRows("PESEL85010112345");
        ASSERT_GE(nowak.size(), 4u);
        EXPECT_EQ(nowak[0], (FieldRecord{"DANE UCZNIA", "Nazwisko_DATA_EDIT", "Nowak"}));
        EXPECT_EQ(nowak[1], (FieldRecord{"DANE UCZNIA", "Imie_DATA_EDIT", "Jan"}));
        EXPECT_EQ(nowak[2], (FieldRecord{"DANE UCZNIA", "NumerPesel_DATA_EDIT", "85010112345"}));
        const std::vector<FieldRecord> milosz = workingCopyRows("PESEL33333333333");
        // Stripping characters removes no row: the changed student stores as many rows as the
        // clean one.
        ASSERT_EQ(milosz.size(), nowak.size());
        EXPECT_EQ(milosz[0].value, "Miłosz");
        EXPECT_EQ(milosz[1].value, "Jan");
        // Only the music-school pass stores rows past the four personal ones. The block checks
        // therefore run only for it.
        if (nowak.size() > 4) {
            EXPECT_EQ(nowak[4],
                      (FieldRecord{"KLASA II MUZYCZNA", "ZMIENNA_Klasa_DATA_EDIT", "II"}));
            // Removing GS from "I\x1DI" leaves "II", the value the unchanged student has.
            EXPECT_EQ(milosz[4].value, "II");
            // With BEL removed, the middle memo line reads "druga", as in the unchanged memo.
            EXPECT_EQ(milosz[5].value, "pierwsza\r\ndruga\r\ntrzecia");
        }
    }
}

TEST_F(ImportCommands, CancelledDialogChangesNothing)
{
    prepareWorkingCopy();
    // A nullopt answer is what a cancelled open-file dialog returns.
    dialogs.answerOpenFile(std::nullopt);

    ImportButtonClick(host);

    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(workingCopyStudents(),
              (std::vector<StudentEntry>{{"Stary Adam", "PESEL00000000000"}}));
    EXPECT_FALSE(host.set.modified());
    EXPECT_EQ(host.reloads, 0);
    // No stage was recorded in the fixture's window: the import stopped before doing any work.
    EXPECT_TRUE(window.stages.empty());
}
