#pragma once
// What the student and school-data dialogs need of the main window: its error stream,
// the save of the current student across every form, and the rebuild of the student
// list. The main window installs itself once it exists; until then the dialogs report
// into a stream of their own and cannot save a student.
#include "store/ErrorStream.h"

#include <QString>

#include <string>

class DialogHost {
public:
    virtual ~DialogHost() = default;

    virtual ErrorStream& errorStream() = 0;
    // Collects the student dialog and every document form and rewrites `table` (the
    // student dialog's OK names it: "PESEL" + the PESEL being confirmed) in the working
    // copy; on failure it has shown its own message and returns false.
    virtual bool SaveStudentData(const std::string& table) = 0;
    virtual void ReloadStudentsList() = 0;
    // The error stream's failure of a data function on the working copy, as a message shows
    // it after its sentence: the main window adds what it knows of the working copy (no
    // certificates file any more, a data folder that takes no writes).
    virtual std::string workingCopyFailure() { return errorStream().shown(); }

    // The installed host, or null.
    static DialogHost* current();
    // Makes `host` the current one (null = none); returns the previous one.
    static DialogHost* install(DialogHost* host);
};

// The host's error stream, or the dialogs' own one when no host is installed.
ErrorStream& DialogErrorStream();

// A data function's failure: `sentence` followed by the error stream's text, caption
// "Błąd", error icon.
void ShowDataError(const QString& sentence);
// The same for a failure on the working copy, told as the host tells it, followed by `after`.
void ShowWorkingCopyError(const QString& sentence, const char* after = "");

// Said after a failed save of what a window holds, which then stays open with it.
inline constexpr const char* kTypingKeptNote =
    "\n\nTo, co wpisano, nadal jest w otwartym oknie i nie przepadło: gdy zapis znów będzie "
    "możliwy, naciśnij w nim \"OK\" ponownie.";
