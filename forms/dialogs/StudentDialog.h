#pragma once
// The student dialog: the student's personal data (form key "DANE UCZNIA"). It is also
// the holder the document forms read after every load of a student, so its values live
// in DialogFields and exist before the dialog is first shown.
#include "forms/StudentData.h"
#include "forms/dialogs/FieldDialog.h"
#include "forms/dialogs/SourceInstall.h"
#include "store/Records.h"
#include "store/StudentTable.h"

#include <QStringList>

#include <string>
#include <vector>

class TFDaneUcznia : public FieldDialog, public StudentData {
    Q_OBJECT
public:
    static constexpr const char* kFormKey = kStudentDataKey;
    enum Mode : unsigned char { NewStudent = 0, EditStudent = 1 };

    // Becomes the forms' student data while it lives (SourceInstall).
    explicit TFDaneUcznia(QWidget* parent = nullptr);

    // Set by the main window before every showing.
    unsigned char mode = NewStudent;
    // Table ("PESEL" + number) of the student being edited; set by the edit command.
    std::string editedTable;

    // Empties every field.
    void ClearFields();
    // Empties every field but the birth year, town and voivodeship: a new student starts
    // with the last ones typed.
    void clearForNewStudent();
    // One record per stored field, in component order; always true.
    bool CollectFields(std::vector<FieldRecord>& records) const;
    // ClearFields, then the records with key "DANE UCZNIA", the later of two winning.
    void FillFields(const std::vector<FieldRecord>& records);

    QString fieldText(const QString& name) const override { return fields_.text(name); }

    // Event handlers. A showing keeps the values it starts with.
    void FormShow() override;
    void OKButtonClick() override;
    // "Anuluj", Esc and the close box put the kept values back: what was typed and
    // cancelled is never saved, nor read by the forms.
    void done(int result) override;

protected:
    void buildWidgets(QVBoxLayout* layout) override;

private:
    // Shows `message` ("Brak danych", exclamation) and moves the focus to `field`.
    void refuse(const QString& message, QStringView field);
    // Whether the student may be saved under `table`: false when it, or another table of the
    // same student key, holds another student and the person does not want him replaced,
    // or when the check failed (reported). `removed`: the other tables "Tak" gives up,
    // which the save then drops.
    bool mayWriteTable(const std::string& path, const std::string& table,
                       std::vector<std::string>& removed);
    bool saveStudent(const std::string& path, const std::string& table,
                     const std::vector<std::string>& removed);
    void loadList(QStringView field, bool towns);
    // The values a cancel puts back: those shown, or those saved since.
    void keepValues();

    QStringList kept_;

    SourceInstall<StudentData> install_{*this};
};

extern TFDaneUcznia* FDaneUcznia;

// What goes with a student's table: "wszystkie dane i dokumenty tego ucznia (świadectwa,
// strony arkusza ocen)", as the questions before it is replaced or deleted say.
QString StudentWholeData();
