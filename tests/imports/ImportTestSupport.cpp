/*
 * Builds the test exports and the recording host and window that the import tests drive. Student
 * wraps personal field lines and one "KLASA II MUZYCZNA" block between the export's opening and
 * closing marker lines; the music-school and primary-school helpers differ only in the personal
 * marker and the PESEL field name they pass it. ImportTest writes such lines into the temporary
 * data folder and reads the working copy back through the store's loaders, while RecordingHost
 * rebuilds its tree from the file at DataTmpPath at every reload.
 */
#include "tests/imports/ImportTestSupport.h"

#include <QWindow>

#include <algorithm>
#include <fstream>

#include "tests/support/TestApplication.h"
#include "store/CertFile.h"
#include "store/Folders.h"

namespace {

// Only the bytes 'a' to 'z' are raised, so any byte that FoldPolishLetters leaves outside ASCII
// keeps its value and sorts by it.
std::string SortKey(const std::string& displayName)
{
    std::string key = FoldPolishLetters(displayName);
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return key;
}

constexpr const char* kMusicSchoolMarker = "DANE UCZNIA MUZYCZNA";
constexpr const char* kPrimarySchoolMarker = "DANE UCZNIA SZKOLY PODSTAWOWEJ 4-6";

// Each result is one whole student, from the "DANE SWIADECTW DLA:" line to the end marker, so Join
// can lay several one after another; the lines are copied as given, with no change of encoding.
ExportLines Student(const std::string& title, const char* personalMarker,
                    const ExportLines& personal, const ExportLines& block)
{
    ExportLines lines = {"<DANE SWIADECTW DLA: " + title + ">",
                         "<" + std::string(personalMarker) + ">"};
    lines.insert(lines.end(), personal.begin(), personal.end());
    lines.push_back("</" + std::string(personalMarker) + ">");
    lines.push_back("<KLASA II MUZYCZNA>");
    lines.insert(lines.end(), block.begin(), block.end());
    lines.push_back("</KLASA II MUZYCZNA>");
    lines.push_back("</KONIEC DANYCH SWIADECTW>");
    return lines;
}

ExportLines NamedStudent(const char* personalMarker, const char* peselField,
                         const std::string& surname, const std::string& firstName,
                         const std::string& pesel)
{
    return Student(surname + " " + firstName, personalMarker,
                   {"<Nazwisko_DATA_EDIT>" + surname, "<Imie_DATA_EDIT>" + firstName,
                    "<" + std::string(peselField) + ">" + pesel, "<Plec_DATA_COMBOBOX>kobieta"},
                   {"<ZMIENNA_Klasa_DATA_EDIT>II", "<ZMIENNA_Uwagi_DATA_MEMO>pierwsza",
                    "<ZMIENNA_Uwagi_DATA_MEMO>druga", "<ZMIENNA_Uwagi_DATA_MEMO>trzecia"});
}

}  // namespace

// Returns true even when the list cannot be read, which is only a non-fatal failure. The stable
// sort keeps entries with equal keys in the order the list read gave them.
bool RecordingHost::ReloadStudentsList()
{
    ++reloads;
    std::vector<StudentEntry> students;
    ErrorStream listErrors;
    EXPECT_TRUE(bFunGetStudentsList(listErrors, DataTmpPath(listErrors), students))
        << listErrors.str();
    std::stable_sort(students.begin(), students.end(),
                     [](const StudentEntry& a, const StudentEntry& b) {
                         return SortKey(a.display_name) < SortKey(b.display_name);
                     });
    tree.clear();
    for (const StudentEntry& student : students)
        tree.push_back(student.display_name);
    return true;
}

void RecordingImportWindow::begin(const std::string& info, int steps)
{
    // The flag is taken before the base class handles the call, so it tells whether the window was
    // already shown and exposed when this stage began.
    stages.push_back({info, steps, isVisible() && windowHandle() && windowHandle()->isExposed()});
    TFSQLImport::begin(info, steps);
}

ExportLines MusicSchoolStudent(const std::string& surname, const std::string& firstName,
                               const std::string& pesel)
{
    return NamedStudent(kMusicSchoolMarker, "NumerPesel_DATA_EDIT", surname, firstName, pesel);
}

ExportLines PrimarySchoolStudent(const std::string& surname, const std::string& firstName,
                                 const std::string& pesel)
{
    return NamedStudent(kPrimarySchoolMarker, "NrPesel_DATA_EDIT", surname, firstName, pesel);
}

ExportLines MusicSchoolStudentWith(const ExportLines& personal, const ExportLines& block)
{
    return Student("uczen", kMusicSchoolMarker, personal, block);
}

ExportLines PrimarySchoolStudentWith(const ExportLines& personal, const ExportLines& block)
{
    return Student("uczen", kPrimarySchoolMarker, personal, block);
}

ExportLines Join(std::initializer_list<ExportLines> parts)
{
    ExportLines lines;
    for (const ExportLines& part : parts)
        lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

WithApplication::WithApplication()
{
    // ImportTest derives from this privately, and bases are built before members, so the
    // application exists before the fixture's dialogs, host and window are made.
    EnsureApplication();
}

ImportTest::ImportTest()
{
    dialogs.setFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
    host.window = &window;
}

std::string ImportTest::writeExport(const std::string& name, const ExportLines& lines) const
{
    const std::string path = folders.dataFile(name);
    // Binary mode keeps the CR LF ends exactly as written, and the last line gets one too.
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines)
        out << line << "\r\n";
    return path;
}

void ImportTest::prepareWorkingCopy() const
{
    // Opening for output creates or truncates the file, so any earlier working copy is emptied
    // before the student is saved.
    std::ofstream(workingCopy(), std::ios::binary);  // an empty file: no students yet
    ErrorStream es;
    ASSERT_TRUE(bFunSaveCertData(es, workingCopy(), "PESEL00000000000",
                                 {{"DANE UCZNIA", "Nazwisko_DATA_EDIT", "Stary"},
                                  {"DANE UCZNIA", "Imie_DATA_EDIT", "Adam"}}))
        << es.str();
}

std::string ImportTest::workingCopy() const
{
    return folders.dataFile(kWorkingCopyName);
}

std::vector<StudentEntry> ImportTest::workingCopyStudents() const
{
    std::vector<StudentEntry> students;
    ErrorStream es;
    EXPECT_TRUE(bFunGetStudentsList(es, workingCopy(), students)) << es.str();
    return students;
}

std::vector<FieldRecord> ImportTest::workingCopyRows(const std::string& table) const
{
    std::vector<FieldRecord> rows;
    ErrorStream es;
    EXPECT_TRUE(bFunLoadCertData(es, workingCopy(), table, rows)) << es.str();
    return rows;
}
