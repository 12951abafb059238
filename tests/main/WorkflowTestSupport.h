#pragma once
// A started program on which a test works like the secretary: students added through
// the student dialog, nodes clicked and keys pressed in the tree, forms filled and
// confirmed with their "OK".
#include "tests/main/MainTestSupport.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "store/Records.h"

class DocumentForm;
struct sqlite3;
class QDialog;
class QTreeWidgetItem;
class QWidget;

// The certificate of class II and a grade field on its second page.
inline const QString kClassII = "ART-II/205/3 świad. klasa II";
inline const QString kGrade = "ZMIENNA_ObowiazkowyEduOcn1_STR2_DATA_COMBOBOX";

struct StudentFields {
    QString surname;
    QString firstName;
    QString pesel;
    QString sex = "mężczyzna";
    QString registerNumber = {};
};

class WorkflowTest : public ShellTest {
protected:
    void SetUp() override;

    // "Dodaj nowego ucznia", the dialog filled and confirmed.
    void addStudent(const StudentFields& student);
    // Writes a student straight into the working copy (its personal data only).
    void storeStudent(const StudentFields& student);

    // "Otwórz plik" with the file chosen in the open dialog.
    void open(const std::string& path);
    // The display names of a certificates file's students, sorted.
    static QStringList studentsIn(const std::string& file);

    QStringList rootTexts() const;
    // The `index`-th student node with that text (namesakes share it) and its document node.
    QTreeWidgetItem* studentNode(const QString& name, int index = 0) const;
    QTreeWidgetItem* documentNode(const QString& name, const QString& label, int index = 0) const;
    // A mouse click on the node (press and release in the tree's viewport).
    void click(QTreeWidgetItem* node);
    void pressKey(int key);

    // The edit command on the selected document, `edit` run while its form is shown.
    void editSelectedDocument(const std::function<void(DocumentForm&, QDialog&)>& edit);

    DocumentForm& form(const char* className) const;
    // The program's working copy, in the data folder it uses (a role may set its own).
    static std::string workingCopy();
    // The rows of a student table as (id, comp_name, hex of the stored value bytes).
    static std::vector<FieldRecord> storedRows(const std::string& file, const std::string& table);
};

// Another program holds the working copy: while it does, every read and write of it fails
// at once (SQLITE_BUSY, no waiting).
class WorkingCopyHeld {
public:
    WorkingCopyHeld();
    ~WorkingCopyHeld() { release(); }
    WorkingCopyHeld(const WorkingCopyHeld&) = delete;
    WorkingCopyHeld& operator=(const WorkingCopyHeld&) = delete;
    void release();

private:
    sqlite3* db_ = nullptr;
};

// The student dialog's records among `records`, one "name = value" line each.
std::vector<std::string> StudentDataLines(const std::vector<FieldRecord>& records);
// The student dialog's fields as its save would collect them, one line each.
std::vector<std::string> StudentDialogLines();
// Puts the student's data into the student dialog's fields, as typed.
void FillStudentDialog(const StudentFields& student);
// "Dodaj nowego ucznia" with `student` typed into the dialog and its "OK" refused: "Anuluj"
// closes the dialog then, and the one message is answered "OK". The requests are cleared first.
struct RefusedStudentDialog {
    bool stayedOpen = false;
    // The dialog's fields after the refused "OK" (StudentDialogLines).
    std::vector<std::string> kept;
};
RefusedStudentDialog AddStudentRefused(ScriptedDialogs& dialogs, TFGlowna& window,
                                       const StudentFields& student);
// Types `text` into the widget key by key, as a person does.
void Type(QWidget* widget, const QString& text);
// Presses the dialog's button with that caption.
void Press(QDialog& dialog, const QString& caption);
// Upper-case hex of the Windows-1250 bytes of `utf8`, as SQL hex() gives it.
std::string Cp1250Hex(const std::string& utf8);
