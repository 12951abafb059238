#pragma once
// What the kill tests of the started program share: the students SQLite reads from a file as
// it lies on disk, a folder's listing for failure reports, a student's SQL, and a person who
// answers every question with its preselected button.
#include <set>
#include <string>
#include <vector>

#include "platform/ScriptedDialogs.h"

// Rows of one student (surname "Uczeń<n>") in the program's table layout: enough text that a
// change of it spills into the main file before its commit.
std::string StudentSql(int n);

// The surnames SQLite reads from the file as it stands on disk (a hot journal played back, a
// log read), and its integrity check; "" in `problem` when both could be read. Never waits
// for a lock. `readOnly` reads without writing anything (a copy a save left is only looked at).
std::set<std::string> StudentsRead(const std::string& path, std::string& problem,
                                   bool readOnly = false);

// "name (size B) " for each entry of the folder.
std::string Listing(const std::string& folder);

// Answers each message with its preselected button, as a person pressing Enter does, and
// keeps it; file dialogs are answered from the script as usual. Installed while it lives.
class DefaultAnswers : public ScriptedDialogs {
public:
    const std::vector<DialogRequest>& asked() const { return asked_; }

protected:
    Answer askMessage(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons,
                      Answer defaultButton) override
    {
        asked_.push_back({DialogKind::Message, text, caption, icon, buttons, {}, defaultButton});
        return defaultButton;
    }

private:
    std::vector<DialogRequest> asked_;
};
