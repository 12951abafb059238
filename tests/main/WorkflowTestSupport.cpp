/*
 * Helpers that drive the started program as a user would and read back what it stored. Each dialog
 * answer is queued in the scripted dialogs before the toolbar click that shows the dialog modally,
 * so the callback runs while the dialog is open. Tree clicks and key presses are sent as synthetic
 * events straight to the tree or its viewport. Stored rows are read from the certificates file
 * directly through sqlite, and WorkingCopyHeld keeps the working copy locked in an exclusive
 * transaction until it is released.
 */
#include "tests/support/Typing.h"
#include "tests/main/WorkflowTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidgetItem>

#include <sqlite3.h>

#include "forms/FormRegistry.h"
#include "forms/dialogs/StudentDialog.h"
#include "main/Glowna.h"
#include "platform/Controls.h"
#include "render/Catalogue.h"
#include "store/CertFile.h"
#include "store/Cp1250.h"
#include "store/CppSQLite3.h"
#include "store/Folders.h"

void WorkflowTest::SetUp()
{
    ASSERT_TRUE(start());
    // The school-data reminder has its own test; here it would only ask first.
    storeSetting("create_school_data_template", 0);
}

void WorkflowTest::addStudent(const StudentFields& student)
{
    // Queued before the click below, because the dialog opens modally and only a callback already
    // registered can act on it while it is shown.
    dialogs.answerModal([student](QDialog& dialog) {
        FillStudentDialog(student);
        Press(dialog, "OK");
    });
    window().DodajUczniaToolButtonClick();
}

WorkingCopyHeld::WorkingCopyHeld()
{
    // Set before the lock is taken, so that accesses meeting the lock report SQLITE_BUSY at once
    // instead of waiting; release puts the timeout back to 60000.
    CppSQLite3DB::SetDefaultBusyTimeout(0);
    ErrorStream es;
    EXPECT_EQ(sqlite3_open(DataTmpPath(es).c_str(), &db_), SQLITE_OK);
    // The exclusive transaction writes nothing and holds the lock until release rolls it back.
    EXPECT_EQ(sqlite3_exec(db_, "begin exclusive;", nullptr, nullptr, nullptr), SQLITE_OK);
}

void WorkingCopyHeld::release()
{
    // Release can run twice, explicitly and then from the destructor; the null handle makes the
    // second call return without doing anything.
    if (!db_)
        return;
    sqlite3_exec(db_, "rollback;", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
    CppSQLite3DB::SetDefaultBusyTimeout(60000);
}

std::vector<std::string> StudentDataLines(const std::vector<FieldRecord>& records)
{
    std::vector<std::string> lines;
    // Only the records whose id is the student dialog's form key are kept, in their given order.
    for (const FieldRecord& record : records)
        if (record.id == TFDaneUcznia::kFormKey)
            lines.push_back(record.comp_name + " = " + record.value);
    return lines;
}

std::vector<std::string> StudentDialogLines()
{
    std::vector<FieldRecord> records;
    FDaneUcznia->CollectFields(records);
    return StudentDataLines(records);
}

RefusedStudentDialog AddStudentRefused(ScriptedDialogs& dialogs, TFGlowna& window,
                                       const StudentFields& student)
{
    RefusedStudentDialog result;
    dialogs.clearRequests();
    dialogs
        .answerModal([&](QDialog& dialog) {
            FillStudentDialog(student);
            Press(dialog, "OK");
            // Read right after the refused "OK", while the dialog is still open; the fields are
            // collected before "Anuluj" closes it.
            result.stayedOpen = dialog.result() != QDialog::Accepted;
            result.kept = StudentDialogLines();
            Press(dialog, "Anuluj");
        })
        .answerMessage(Answer::Ok);
    window.DodajUczniaToolButtonClick();
    return result;
}

void FillStudentDialog(const StudentFields& student)
{
    DialogFields& fields = FDaneUcznia->fields();
    fields.setText(u"Nazwisko_DATA_EDIT", student.surname);
    fields.setText(u"Imie_DATA_EDIT", student.firstName);
    fields.setText(u"Plec_DATA_COMBOBOX", student.sex);
    fields.setText(u"NumerPesel_DATA_EDIT", student.pesel);
    fields.setText(u"NrDziennika_DATA_EDIT", student.registerNumber);
}

std::string WorkflowTest::workingCopy()
{
    ErrorStream es;
    return DataTmpPath(es);
}

void WorkflowTest::storeStudent(const StudentFields& student)
{
    ErrorStream es;
    // The table is named "PESEL" plus the student's PESEL, the same name the replace below uses; a
    // negative result fails the test and skips the write.
    ASSERT_GE(
        iFunCheckIsStudentExists(es, workingCopy(), "PESEL" + student.pesel.toStdString(), true),
        0);
    // Only these four personal fields are written; the sex is not stored here.
    const std::vector<FieldRecord> rows = {
        {"DANE UCZNIA", "Nazwisko_DATA_EDIT", student.surname.toStdString()},
        {"DANE UCZNIA", "Imie_DATA_EDIT", student.firstName.toStdString()},
        {"DANE UCZNIA", "NrDziennika_DATA_EDIT", student.registerNumber.toStdString()},
        {"DANE UCZNIA", "NumerPesel_DATA_EDIT", student.pesel.toStdString()},
    };
    ASSERT_TRUE(ReplaceStudentTable(es, workingCopy(), "PESEL" + student.pesel.toStdString(), rows))
        << es.str();
}

void WorkflowTest::open(const std::string& path)
{
    dialogs.answerOpenFile(QString::fromStdString(path));
    window().OtworzPlikToolButtonClick();
}

QStringList WorkflowTest::studentsIn(const std::string& file)
{
    ErrorStream es;
    std::vector<StudentEntry> students;
    EXPECT_TRUE(bFunGetStudentsList(es, file, students)) << es.str();
    QStringList names;
    for (const StudentEntry& student : students)
        names << QString::fromStdString(student.display_name);
    names.sort();
    return names;
}

QStringList WorkflowTest::rootTexts() const
{
    QStringList texts;
    const ::TreeView* tree = FGlowna->treeView();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}

QTreeWidgetItem* WorkflowTest::studentNode(const QString& name, int index) const
{
    const ::TreeView* tree = FGlowna->treeView();
    // `index` counts down over namesakes: with index 1 the second top-level node bearing that text
    // is returned, and no match adds a failure.
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == name && index-- == 0)
            return tree->topLevelItem(i);
    ADD_FAILURE() << "no student node " << name.toStdString();
    return nullptr;
}

QTreeWidgetItem* WorkflowTest::documentNode(const QString& name, const QString& label,
                                            int index) const
{
    QTreeWidgetItem* student = studentNode(name, index);
    // When the student node was not found, `student` is null, the loop does not run and a second
    // failure names the missing document.
    for (int i = 0; student && i < student->childCount(); ++i)
        if (student->child(i)->text(0) == label)
            return student->child(i);
    ADD_FAILURE() << "no document node " << label.toStdString();
    return nullptr;
}

void WorkflowTest::click(QTreeWidgetItem* node)
{
    ASSERT_NE(node, nullptr);
    ::TreeView* tree = FGlowna->treeView();
    tree->scrollToItem(node);
    QWidget* viewport = tree->viewport();
    // On the node's visible part: a long label reaches beyond the viewport.
    const QPoint at = tree->visualItemRect(node).intersected(viewport->rect()).center();
    // The press carries the left button among the held buttons and the release carries none, as a
    // real click does.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
}

void WorkflowTest::pressKey(int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(FGlowna->treeView(), &press);
}

void WorkflowTest::editSelectedDocument(const std::function<void(DocumentForm&, QDialog&)>& edit)
{
    const QString label = window().SelectedNodeText(0);
    DocumentForm* shown = nullptr;
    // The form is found before the click because the callback needs it; a label with no document
    // entry leaves `shown` null and the callback's assertion fails.
    if (const DocumentLabel* row = FindDocumentLabel(label.toStdString()))
        shown = &form(std::string(row->formClass).c_str());
    dialogs.answerModal([&](QDialog& dialog) {
        ASSERT_NE(shown, nullptr);
        edit(*shown, dialog);
    });
    window().EdytujSwiadectwoToolButtonClick();
}

DocumentForm& WorkflowTest::form(const char* className) const
{
    DocumentForm* found = FormRegistry::instance().form(className);
    EXPECT_NE(found, nullptr) << className;
    return *found;
}

std::vector<FieldRecord> WorkflowTest::storedRows(const std::string& file, const std::string& table)
{
    std::vector<FieldRecord> rows;
    sqlite3* db = nullptr;
    // The handle is closed on failure too, since sqlite can hand one back even when the open
    // fails.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file;
        sqlite3_close(db);
        return rows;
    }
    // The table name is quoted in backticks; the value is selected as hex() so its stored bytes
    // come back as upper-case hex text.
    const std::string sql = "select id, comp_name, hex(value) from `" + table + "` order by rowid";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        auto column = [&](int i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            return Cp1250ToUtf8(text ? text : "");
        };
        // The id and comp_name columns are turned from Windows-1250 into UTF-8, and the hex column
        // stays as it is, to be compared with Cp1250Hex.
        while (sqlite3_step(statement) == SQLITE_ROW)
            rows.push_back({column(0), column(1),
                            reinterpret_cast<const char*>(sqlite3_column_text(statement, 2))});
    } else {
        ADD_FAILURE() << sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

void Type(QWidget* widget, const QString& text)
{
    ASSERT_NE(widget, nullptr);
    TypeText(widget, text);
}

void Press(QDialog& dialog, const QString& caption)
{
    // Only visible buttons count, and the first one whose caption matches exactly is clicked; none
    // matching adds a failure.
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->text() == caption && button->isVisible()) {
            button->click();
            return;
        }
    ADD_FAILURE() << "no button " << caption.toStdString();
}

std::string Cp1250Hex(const std::string& utf8)
{
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    // Each byte becomes two digits, high nibble first: "A" is byte 0x41, giving digits[4] and
    // digits[1], so "41".
    for (unsigned char byte : Utf8ToCp1250(utf8)) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}
