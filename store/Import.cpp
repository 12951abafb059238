#include "store/Import.h"

#include <unistd.h>

#include <algorithm>
#include <map>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "store/CppSQLite3.h"
#include "store/ExportReader.h"
#include "store/Folders.h"
#include "store/ErrorWords.h"
#include "store/Frame.h"
#include "store/ImportNoteText.h"
#include "store/ImportedStudent.h"
#include "store/Pesel.h"
#include "store/Records.h"
#include "store/SqlText.h"
#include "store/StorableText.h"
#include "store/StudentFields.h"
#include "store/StudentTable.h"
#include "store/ValueLength.h"

namespace {

constexpr const char* kLogName = "bFunImportDataFromFile";
constexpr const char* kStudentStart = "<DANE SWIADECTW DLA:";
constexpr const char* kStudentEnd = "</KONIEC DANYCH SWIADECTW>";

struct ExportFormat {
    const char* name;  // as the user knows the format, for messages
    const char* personalStart;
    const char* personalEnd;
    const char* peselField;  // its value names the student's table
    bool renamePesel;        // store the PESEL row as NumerPesel_DATA_EDIT
    bool hasDocuments;
};

const ExportFormat kMusicSchool = {"Sonavera (*.snv)",
                                   "<DANE UCZNIA MUZYCZNA>",
                                   "</DANE UCZNIA MUZYCZNA>",
                                   "NumerPesel_DATA_EDIT",
                                   false,
                                   true};
const ExportFormat kPrimarySchool = {"Miralenska (*.m46)",
                                     "<DANE UCZNIA SZKOLY PODSTAWOWEJ 4-6>",
                                     "</DANE UCZNIA SZKOLY PODSTAWOWEJ 4-6>",
                                     "NrPesel_DATA_EDIT",
                                     true,
                                     false};

bool Contains(const std::string& line, const std::string& marker)
{
    return line.find(marker) != std::string::npos;
}

// Refuses, before anything is written, a file that is no export of `format`: lines ended
// by a lone CR (the whole file would read as one line), no student at all, or a student
// without personal data in this format (the other format's export). Counts the students.
bool CheckFormat(ErrorStream& es, ExportReader& in, const std::string& source,
                 const ExportFormat& format, int& students)
{
    auto refuse = [&](const std::string& why) {
        Fail(es,
             std::string("Wybrany plik nie jest eksportem danych ") + format.name + ":\n" + source +
                 "\n\n" + why,
             kLogName);
        return false;
    };
    std::string raw;
    long long studentLine = 0;
    bool personalSeen = true;
    students = 0;
    auto studentWithoutPersonalData = [&] {
        return refuse("Uczeń z wiersza " + std::to_string(studentLine) +
                      " nie ma danych osobowych w tym formacie.");
    };
    // The markers are ASCII: the raw bytes are searched.
    while (in.NextRaw(raw)) {
        if (raw.find('\r') != std::string::npos)
            return refuse("Wiersz " + std::to_string(in.Number()) +
                          " zawiera znak CR bez znaku LF: plik ma nieznany "
                          "podział na wiersze.");
        if (Contains(raw, kStudentStart)) {
            if (!personalSeen)
                return studentWithoutPersonalData();
            studentLine = in.Number();
            personalSeen = false;
            ++students;
        } else if (Contains(raw, format.personalStart)) {
            personalSeen = true;
        }
    }
    if (students == 0)
        return refuse("Plik nie zawiera danych żadnego ucznia.");
    if (!personalSeen)
        return studentWithoutPersonalData();
    in.Rewind();
    return true;
}

// The component name of a field line ("<name>value") or of a block's start line.
std::string NameOf(const std::string& line)
{
    const std::size_t lt = line.find('<');
    const std::string rest = lt == std::string::npos ? line : line.substr(lt + 1);
    return rest.substr(0, rest.find('>'));
}

// Cuts a field line into name and value; false for a line without ">".
bool CutField(const std::string& line, std::string& name, std::string& value)
{
    const std::size_t gt = line.find('>');
    if (gt == std::string::npos)
        return false;
    value = line.substr(gt + 1);
    name = NameOf(line);
    return true;
}

// Leaves the value's control characters out and notes the field.
void CleanValue(ImportedStudent& student, const std::string& block, const std::string& name,
                std::string& value)
{
    if (!LeaveOutControlCharacters(value))
        return;
    const std::string field = FieldInWords(block, name);
    if (std::find(student.fieldsCleaned.begin(), student.fieldsCleaned.end(), field) ==
        student.fieldsCleaned.end())
        student.fieldsCleaned.push_back(field);
}

// Cuts a value longer than `length` and notes the field.
void CutValue(ImportedStudent& student, const std::string& block, FieldRecord& row, int length)
{
    if (!CutToLength(row.value, std::size_t(length)))
        return;
    const std::string field = FieldInWords(block, row.comp_name);
    if (std::find_if(student.fieldsCut.begin(), student.fieldsCut.end(), [&](const auto& cut) {
            return cut.first == field;
        }) == student.fieldsCut.end())
        student.fieldsCut.emplace_back(field, length);
}

// Cuts each value to what its field holds: a field of the student dialog what the dialog
// holds, every other field what a stored value holds. Memos are cut once their lines are
// joined.
void CutLongValues(ImportedStudent& student)
{
    for (FieldRecord& row : student.personal) {
        const int dialogLength = StudentFieldMaxLength(row.comp_name);
        CutValue(student, std::string(), row, dialogLength > 0 ? dialogLength : kMaxValueBytes);
    }
    for (FieldRecord& row : student.documents)
        CutValue(student, row.id, row, kMaxValueBytes);
}

// A block of the export by its name (the start line cut by the name rule) and the number
// of its start line.
struct OpenBlock {
    std::string name;
    long long line;
};

bool Unterminated(ErrorStream& es, const std::string& what, long long startLine,
                  const std::string& endLine)
{
    Fail(es,
         what + " z wiersza " + std::to_string(startLine) + " nie ma wiersza końcowego \"" +
             endLine + "\". Import przerwano, dane nie zostały zmienione.",
         kLogName);
    return false;
}

bool Unterminated(ErrorStream& es, const OpenBlock& block, const std::string& endLine)
{
    return Unterminated(es, "Blok \"" + block.name + "\"", block.line, endLine);
}

// Personal data rows; consecutive lines of one memo become one row joined by "\n".
void AddPersonalField(const ExportFormat& format, ImportedStudent& student, std::string name,
                      std::string value)
{
    if (Contains(name, format.peselField)) {
        // Judged as the export gives it: a number with a control character is refused,
        // never made another one by leaving the character out.
        student.pesel = value;
        student.table = StudentTableName(value);
        if (format.renamePesel)
            name = "NumerPesel_DATA_EDIT";
    }
    CleanValue(student, std::string(), name, value);
    if (Contains(name, "_DATA_MEMO") && !student.personal.empty() &&
        student.personal.back().comp_name == name) {
        student.personal.back().value += "\n" + value;
        return;
    }
    student.personal.push_back({kStudentDataKey, std::move(name), std::move(value)});
}

// False (the reason in the stream) when the personal data run into the next student or the
// end of the file without their end line.
bool ReadPersonalData(ErrorStream& es, ExportReader& in, const ExportFormat& format,
                      ImportedStudent& student)
{
    std::string line;
    while (in.Next(line)) {
        if (Contains(line, format.personalEnd))
            return true;
        if (Contains(line, format.personalStart))
            break;
    }
    const long long startLine = in.Number();
    std::string name, value;
    while (in.Next(line)) {
        if (Contains(line, format.personalEnd))
            return true;
        if (Contains(line, kStudentStart))
            break;
        if (CutField(line, name, value))
            AddPersonalField(format, student, std::move(name), std::move(value));
    }
    return Unterminated(es, std::string("Blok danych ucznia \"") + format.personalStart + "\"",
                        startLine, format.personalEnd);
}

// A memo's lines as its form stores them. A certificate keeps a memo as one row under its
// name, the lines joined by CR LF. A grade-sheet page keeps one row per line, numbered
// name01, name02, ...; the number goes on while the same memo's lines follow one another,
// also into the student's next grade-sheet block, and starts again at another memo.
class MemoRows {
public:
    // A line past the 99 a grade-sheet memo can keep is noted and gives no row.
    void add(ImportedStudent& student, const std::string& block, std::string name,
             std::string value)
    {
        if (!IsGradeSheetKey(block)) {
            const auto joined = certificateMemos_.find(name);
            if (joined != certificateMemos_.end()) {
                student.documents[joined->second].value += "\r\n" + value;
                return;
            }
            certificateMemos_.emplace(name, student.documents.size());
            student.documents.push_back({block, std::move(name), std::move(value)});
            return;
        }
        line_ = name == lastSheetMemo_ ? line_ + 1 : 1;
        lastSheetMemo_ = name;
        if (line_ > kMaxMemoLines) {
            if (line_ == kMaxMemoLines + 1)
                student.memoLinesDropped.emplace_back(FieldInWords(block, name), 0);
            ++student.memoLinesDropped.back().second;
            return;
        }
        const std::string tag = (line_ < 10 ? "0" : "") + std::to_string(line_);
        student.documents.push_back({block, name + tag, std::move(value)});
    }

    // A certificate's memo is one per block.
    void endBlock() { certificateMemos_.clear(); }

private:
    std::map<std::string, std::size_t> certificateMemos_;  // memo name, its row
    std::string lastSheetMemo_;
    int line_ = 0;
};

// Document blocks up to the student's end marker, memos as MemoRows keeps them. A block that runs
// into the next student or the end of the file without its end line fails the import (read on, it
// would swallow every later student), and so does the student's own block: the innermost block left
// open is named, with the line it starts on.
bool ReadDocumentBlocks(ErrorStream& es, ExportReader& in, const OpenBlock& studentBlock,
                        ImportedStudent& student)
{
    std::string line;
    MemoRows memos;
    for (;;) {
        if (!in.Next(line) || Contains(line, kStudentStart))
            return Unterminated(es, studentBlock, kStudentEnd);
        if (Contains(line, kStudentEnd))
            return true;
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        const OpenBlock block{NameOf(line), in.Number()};
        const std::string blockEnd = "</" + block.name + ">";
        bool closed = false;
        std::string name, value;
        while (in.Next(line)) {
            if (Contains(line, blockEnd)) {
                closed = true;
                break;
            }
            if (Contains(line, kStudentStart) || Contains(line, kStudentEnd))
                break;
            if (!CutField(line, name, value))
                continue;
            CleanValue(student, block.name, name, value);
            if (Contains(name, "_DATA_MEMO"))
                memos.add(student, block.name, std::move(name), std::move(value));
            else
                student.documents.push_back({block.name, std::move(name), std::move(value)});
        }
        memos.endBlock();
        if (!closed)
            return Unterminated(es, block, blockEnd);
    }
}

enum class WriteResult { Written, RefusedPesel, Duplicate, Failed };

// The new file the import writes, through one connection and in one transaction: the
// import is all or nothing (closing without the commit rolls back), and a student costs no
// commit of its own. Throws CppSQLite3Exception.
class ImportTarget {
public:
    explicit ImportTarget(const std::string& path)
    {
        db_.Open(path, CppSQLite3DB::OpenMode::Create);
        db_.RunUpdate("begin transaction;");
    }

    // One student's table and rows; Duplicate, with nothing written, when a student before
    // has his key (KeyOf).
    WriteResult Write(ErrorStream& es, const ImportedStudent& student, bool hasDocuments,
                      ProgressSink* progress)
    {
        if (!IsAcceptedPesel(student.pesel)) {
            Fail(es,
                 "Numer PESEL nie jest prawidłowy, uczeń pominięty: \n" + ShownPesel(student.pesel),
                 "bFunWriteStudentDataToDB()");
            return WriteResult::RefusedPesel;
        }
        if (!tables_.emplace(KeyOf(student), Earlier{student.line, ImportedName(student)}).second) {
            Fail(es,
                 "Numer PESEL powtarza się w pliku importu, uczeń pominięty: \n" + student.table,
                 "bFunWriteStudentDataToDB()");
            return WriteResult::Duplicate;
        }
        db_.RunUpdate(CreateStudentTableSql(student.table));
        CppSQLite3Statement insert = db_.PrepareStatement(InsertStudentRowSql(student.table));
        if (progress)
            progress->describe(hasDocuments ? "importuje świadectwa dla " + student.table
                                            : std::string("importuje dane ucznia..."));
        if (!InsertRows(es, insert, student.table, student.personal) ||
            (hasDocuments && !InsertRows(es, insert, student.table, student.documents)))
            return WriteResult::Failed;
        return WriteResult::Written;
    }

    // The student written under the key of `student`: his name and the export's line that
    // starts him.
    struct Earlier {
        long long line;
        std::string name;
    };
    const Earlier& WrittenBefore(const ImportedStudent& student) const
    {
        return tables_.at(KeyOf(student));
    }

    void Commit()
    {
        db_.RunUpdate("commit transaction;");
        db_.Close();
    }

private:
    // What tells students apart: the table named after the PESEL, folded as SQLite folds it.
    // A student without a PESEL line (his table's name empty) and one with an empty PESEL are
    // the one student without a PESEL.
    static std::string KeyOf(const ImportedStudent& student)
    {
        return FoldedAscii(StudentTableName(student.pesel));
    }

    static std::string FoldedAscii(std::string name)
    {
        for (char& c : name)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return name;
    }

    static bool InsertRows(ErrorStream& es, CppSQLite3Statement& insert, const std::string& table,
                           const std::vector<FieldRecord>& rows)
    {
        for (const FieldRecord& r : rows) {
            insert.BindText(1, r.id);
            insert.BindText(2, r.comp_name);
            insert.BindText(3, r.value);
            if (insert.Execute() == 0) {
                Fail(es, "Błąd wpisu do bazy: \n" + SpelledInsert(table, r),
                     "bFunWriteStudentDataToDB()");
                return false;
            }
        }
        return true;
    }

    // The insert of `row` as one statement, for the message of a failed one.
    static std::string SpelledInsert(const std::string& table, const FieldRecord& row)
    {
        return SpelledSql("insert into " + SqlIdent(table) +
                              "( id, comp_name, value ) VALUES( ?, ?, ?)",
                          {row.id, row.comp_name, row.value});
    }

    CppSQLite3DB db_;
    std::map<std::string, Earlier> tables_;  // KeyOf, the student written under it
};

// A student whose PESEL the student dialog would refuse, or that repeats one already
// imported (students without one, with or without a PESEL line, share the empty number), is
// skipped and noted; the others are imported, control characters left out of their values
// and each value cut to what its field holds (CutLongValues), and noted with what the
// student dialog asks for that they lack.
bool ImportStudents(ErrorStream& es, const std::string& source, const std::string& target,
                    const ExportFormat& format, ProgressSink* progress, ImportNotes* notes)
{
    if (ReportMissingFile(es, source, "Plik źródłowy nie istnieje: \n", kLogName))
        return false;
    ExportReader in;
    int students = 0;
    if (!in.Open(es, source, kLogName) || !CheckFormat(es, in, source, format, students))
        return false;
    if (FileExists(target) && unlink(target.c_str()) != 0) {
        Fail(es, "Błąd kasowania pliku: \n" + target, kLogName);
        return false;
    }
    int code = 0;
    const DbFailure failure{"SQLite exception: \n", "bFunWriteStudentDataToDB()", nullptr, nullptr,
                            &code};
    const bool imported = Guarded(es, failure, [&] {
        ImportTarget written(target);
        if (progress)
            progress->begin("importuje dane ucznia...", students);
        std::string line;
        while (in.Next(line)) {
            if (!Contains(line, kStudentStart))
                continue;
            const OpenBlock studentBlock{NameOf(line), in.Number()};
            ImportedStudent student;
            student.line = in.Number();
            if (!ReadPersonalData(es, in, format, student))
                return false;
            if (format.hasDocuments && !ReadDocumentBlocks(es, in, studentBlock, student))
                return false;
            CutLongValues(student);
            switch (written.Write(es, student, format.hasDocuments, progress)) {
            case WriteResult::Written:
                if (notes)
                    AddStoredStudentNotes(notes->skipped, student);
                break;
            case WriteResult::RefusedPesel:
                if (notes)
                    notes->skipped.push_back(RefusedPeselNote(student));
                break;
            case WriteResult::Duplicate:
                if (notes) {
                    const ImportTarget::Earlier& earlier = written.WrittenBefore(student);
                    notes->skipped.push_back(
                        RepeatedPeselNote(student, earlier.name, earlier.line));
                }
                break;
            case WriteResult::Failed:
                return false;
            }
            if (progress)
                progress->advance();
        }
        written.Commit();
        return true;
    });
    if (!imported && notes)
        notes->folderError = FolderErrorOf(code);
    return imported;
}

// No exception leaves an import: whatever stops it becomes its message (not the frame,
// which catches database exceptions only).
bool ImportExport(ErrorStream& es, const std::string& source, const std::string& target,
                  const ExportFormat& format, ProgressSink* progress, ImportNotes* notes)
{
    try {
        return ImportStudents(es, source, target, format, progress, notes);
    } catch (const ExportReadError& e) {
        Fail(es,
             "Błąd odczytu pliku źródłowego: \n" + source + "\nKod błędu: " + ErrorCodeText(e.code),
             kLogName);
    } catch (const std::bad_alloc&) {
        Fail(es, "Za mało pamięci, by zaimportować plik: \n" + source, kLogName);
    } catch (...) {
        Fail(es, "Błąd wewnętrzny programu podczas importu pliku: \n" + source, kLogName);
    }
    return false;
}

}  // namespace

bool bFunImportDataFromFile(ErrorStream& es, const std::string& source, const std::string& target,
                            ProgressSink* progress, ImportNotes* notes)
{
    return ImportExport(es, source, target, kMusicSchool, progress, notes);
}

bool bFunImportPrimaryDataFromFile(ErrorStream& es, const std::string& source,
                                   const std::string& target, ProgressSink* progress,
                                   ImportNotes* notes)
{
    return ImportExport(es, source, target, kPrimarySchool, progress, notes);
}
