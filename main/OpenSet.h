#pragma once
// The set of students the program works on (the working copy) and what the commands share
// about it: the certificates file it was read from or saved to (name and identity on
// disk), or the export it was imported from; whether it holds changes not yet saved; the
// student whose stored rows the student dialog and the forms hold; the document the
// preview shows. The file, import, student, edit and print commands take it from the main
// window; every command that puts another set in its place (new file, open, import, the
// command line) goes through it, so each of them asks the same question first and leaves
// the same state behind.
#include <QString>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "platform/DialogService.h"
#include "store/FileState.h"
#include "store/NameLead.h"
#include "store/Records.h"

// Where the set shows itself: the status strip and the window title, the preview.
class OpenSetView {
public:
    virtual ~OpenSetView() = default;
    // `path` the set's file, empty without one; `importedFrom` the export of an imported
    // set not yet saved under a name, else empty.
    virtual void showSetName(const QString& path, const QString& importedFrom) = 0;
    virtual void clearPreview() = 0;
};

class OpenSet {
public:
    // `save` is the "Zapisz" command: true when the set was written to a file.
    OpenSet(OpenSetView& view, std::function<bool()> save);

    // The set's file; empty for a new set and for an imported one until it is saved.
    const QString& path() const { return path_; }
    const QString& importedFrom() const { return importedFrom_; }

    // The certificates file as this program last read or wrote it (a save compares the
    // file on disk with it, so another user's save in between is not replaced unasked).
    struct KnownFile {
        std::string path;
        FileState state;
        // What the name led to then: a save through a link put at it since asks first.
        NameLead lead;
        // The damage the open found, and the working copy it made so; empty when sound.
        std::string damage;
        FileMark damagedCopy;
    };
    const KnownFile& knownFile() const { return known_; }
    // A file just opened: all of it is known anew. Its folder is remembered by its identity
    // alone: no descriptor held between commands keeps a removable disk busy.
    void rememberOpened(KnownFile file);
    // A file just written: what was known of the working copy stays.
    void rememberFile(const std::string& path, const FileState& state, const NameLead& lead);
    // The damage the open reported, while `working` is still the working copy that open made
    // (an import writes another); empty otherwise.
    std::string knownDamage(const std::string& working) const;

    // The working copy holds changes not saved to a file. Read by the update check's
    // thread too.
    bool modified() const { return modified_.load(); }
    void setModified(bool modified) { modified_.store(modified); }

    // Asked before the set is replaced: "Czy chcesz zapisać zmiany ?" when it holds
    // unsaved changes, under the command's caption and icon ("Nowy plik": "Edycja", a
    // question; the others none); "Tak" saves. False (keep the set) on "Anuluj" and when
    // the save failed or was cancelled.
    bool mayBeReplaced(const QString& caption = QString(), MsgIcon icon = MsgIcon::None);

    // Another set takes this one's place. Each forgets the held student and clears the
    // preview; only an import leaves the set changed (its students are in no file yet).
    void becomeNew();
    void becomeOpened(const QString& path);
    void becomeImported(const QString& exportPath);
    // The set was written to `path`, which names it from now on.
    void saved(const QString& path);

    // The student whose stored rows the dialog and the forms hold, as loaded or last saved.
    const std::string& heldTable() const { return heldTable_; }
    // `rows` as read from or written to the working copy; empty when they differ from it.
    void hold(const std::string& table, std::vector<FieldRecord> rows);
    void forgetHeld();
    // What the dialog and the forms show of the held student as an edit starts, and the
    // rows among them that the forms fill from his personal data at every load. A form may
    // show a field otherwise than its stored rows hold it (rows missing from an imported
    // student, a stored text it shows normalised) while the person has changed nothing; an
    // "OK" of exactly what the edit started from then writes nothing. The rows from his
    // personal data are printed as shown: when the stored ones differ (stored before his
    // data changed), the edit starts from a change.
    void editStarts(std::vector<FieldRecord> shown, const std::vector<FieldRecord>& fromStudent);
    // Whether writing `rows` as `table` would change the working copy: false only when
    // they are the held student's stored rows, in their order, or what the edit started
    // from.
    bool changesStored(const std::string& table, const std::vector<FieldRecord>& rows) const;

    // The student whose document the preview shows; empty for none.
    const std::string& previewedTable() const { return previewedTable_; }
    void previewed(const std::string& table) { previewedTable_ = table; }
    void clearPreview();

    // What the main window's commands keep of the set's students between two commands.

    // The students of the working copy as last read; the tree is built from them.
    const std::vector<StudentEntry>& students() const { return students_; }
    void studentsRead(std::vector<StudentEntry> students) { students_ = std::move(students); }
    // The entry of `table` takes the display name a save gave it; false when no entry has it.
    bool renameStudent(const std::string& table, const std::string& displayName);
    // The stored fields of the student in hand: as last loaded, or as collected for a save.
    const std::vector<FieldRecord>& records() const { return records_; }
    void recordsInHand(std::vector<FieldRecord> records) { records_ = std::move(records); }
    // The document the edit command shows: its student's display name and its tree label.
    struct DocumentChoice {
        QString student;
        QString label;
    };
    const DocumentChoice& editedDocument() const { return editedDocument_; }
    void editing(DocumentChoice document) { editedDocument_ = std::move(document); }
    // The name the shared save dialog offers: "nowy" at first, then the last one chosen.
    const QString& saveDialogName() const { return saveDialogName_; }
    void saveDialogNameChosen(const QString& name) { saveDialogName_ = name; }

private:
    void replaced(const QString& path, const QString& importedFrom, bool modified);

    OpenSetView& view_;
    std::function<bool()> save_;
    QString path_;
    QString importedFrom_;
    KnownFile known_;
    std::atomic<bool> modified_ = false;
    std::string heldTable_;
    std::vector<FieldRecord> heldRows_;
    std::vector<FieldRecord> shownRows_;
    std::string previewedTable_;

    std::vector<StudentEntry> students_;
    std::vector<FieldRecord> records_;
    DocumentChoice editedDocument_;
    QString saveDialogName_ = QStringLiteral("nowy");
};
