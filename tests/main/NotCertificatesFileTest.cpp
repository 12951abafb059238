// "Otwórz plik" on a file that is no certificates file: a text file, or a SQLite file of
// another kind (the program's calibration or settings file renamed, a new database, one with
// a table of its own). One message says so, the open fails (no file open, no students, no
// working copy), and nothing about the file is told again later. A file of 0 bytes and the
// program's own file after its last student was deleted are certificates files without
// students.
#include "tests/main/WorkflowTestSupport.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include "main/Glowna.h"
#include "store/CertFile.h"
#include "store/CppSQLite3.h"
#include "store/Folders.h"

namespace fs = std::filesystem;

namespace {

struct FileCase {
    const char* name;
    // Makes the file at `path`; `data` is the data folder with the program's own files.
    std::function<void(const std::string& path, const std::string& data)> make;
    bool certificates;
};

void Sql(const std::string& path, const std::string& statements)
{
    CppSQLite3DB db;
    db.Open(path, CppSQLite3DB::OpenMode::Create);
    db.RunUpdate(statements);
    db.Close();
}

const FileCase kFiles[] = {
    {"TextFile",
     [](const std::string& path, const std::string&) {
         std::ofstream(path) << "Nowak Jan 85010112345\nKowalska Ewa 86020223456\n";
     },
     false},
    {"CalibrationFile",
     [](const std::string& path, const std::string& data) {
         fs::copy_file(JoinPath(data, kCalibrationFileName), path);
     },
     false},
    {"SettingsFile",
     [](const std::string& path, const std::string&) {
         ErrorStream es;
         fs::copy_file(SettingsFilePath(es, false), path);
     },
     false},
    {"EmptyDatabase",
     [](const std::string& path, const std::string&) { Sql(path, "pragma user_version=7;"); },
     false},
    {"UnrelatedTable",
     [](const std::string& path, const std::string&) {
         Sql(path, "create table uczniowie(nazwisko text, imie text);");
     },
     false},
    {"ZeroBytes", [](const std::string& path, const std::string&) { std::ofstream{path}; }, true},
    {"EveryStudentDeleted",
     [](const std::string& path, const std::string&) {
         CertificatesFile(path);
         Sql(path, "drop table PESEL1;");
     },
     true},
};

class NotCertificatesFile : public WorkflowTest, public ::testing::WithParamInterface<FileCase> {};

std::string FileCaseName(const ::testing::TestParamInfo<FileCase>& c)
{
    return c.param.name;
}

void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.name;
}

}  // namespace

TEST_P(NotCertificatesFile, IsToldOnceAndOpensNothing)
{
    const FileCase& c = GetParam();
    const std::string before = CertificatesFile(folders.root() + "/klasa.sqvlm", "Kowal");
    open(before);
    ASSERT_EQ(rootTexts(), QStringList{"Kowal Jan"});
    const std::string chosen = folders.root() + "/wybrany.sqvlm";
    c.make(chosen, folders.dataFolder());
    const std::string bytes = ReadFile(chosen);

    dialogs.clearRequests();
    dialogs.answerOpenFile(QString::fromStdString(chosen));
    if (!c.certificates)
        dialogs.answerMessage(Answer::Ok);
    window().OtworzPlikToolButtonClick();

    EXPECT_EQ(ReadFile(chosen), bytes);
    EXPECT_TRUE(rootTexts().isEmpty());
    if (c.certificates) {
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(window().currentPath().toStdString(), chosen);
        EXPECT_TRUE(fs::exists(workingCopy()));
        return;
    }
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text.toStdString(),
              "Plik\n" + chosen +
                  "\nnie jest plikiem świadectw, więc program nie może w nim zapisać ani odczytać "
                  "danych uczniów. Otwórz plik świadectw zapisany przez program albo zacznij "
                  "nowy plik (\"Nowy plik\").\n\nDane świadectw nie zostały wczytane.");
    EXPECT_EQ(messages()[0].caption, "Błąd");
    EXPECT_EQ(messages()[0].icon, MsgIcon::Error);
    EXPECT_EQ(messages()[0].buttons, MsgButtons::Ok);
    // The open failed: no file is open and the working copy is gone.
    EXPECT_TRUE(window().currentPath().isEmpty());
    EXPECT_FALSE(fs::exists(workingCopy()));

    // Later reloads of the student list tell nothing more.
    dialogs.clearRequests();
    EXPECT_FALSE(window().ReloadStudentsList());
    addStudent({"Nowak", "Ewa", "222", "kobieta"});
    EXPECT_TRUE(messages().empty()) << messages()[0].text.toStdString();
    EXPECT_EQ(rootTexts(), QStringList{"Nowak Ewa"});
}

INSTANTIATE_TEST_SUITE_P(Files, NotCertificatesFile, ::testing::ValuesIn(kFiles), FileCaseName);
