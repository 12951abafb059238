#pragma once
// What the certificates file commands tell and ask the user when a copy of the file fails,
// or when the file or the working copy is damaged (what a save cut off left is asked about in
// main/LeftCopyDialogs.h). The texts are Polish; SQLite's own report goes to the log only.
#include <QString>

#include <string>

#include "platform/DialogService.h"

class ErrorStream;
struct DatabaseCopyResult;

// The open command's name in the log.
inline constexpr const char* kOpenFun = "bFunWczytajPlikSwiadectw()";

// Empties the stream, writes `text`, logs it under `fun` (followed by `sqliteReport`, when
// there is one) and shows `text`.
void ReportFileProblem(ErrorStream& es, const std::string& text, const char* fun,
                       const QString& caption, MsgIcon icon, const std::string& sqliteReport = {});

// The open's copy of `source` into the data folder failed. True when that was the data
// folder's failure (no room, a disk error): the open changed nothing, the window may stay
// as it was.
bool ReportOpenCopyFailure(ErrorStream& es, const std::string& source, const std::string& working,
                           const DatabaseCopyResult& copy);

// The file chosen to open is no certificates file (IsCertificatesFile): a text file, or a
// database of another kind. Told once, at the open, which then fails.
void ReportNotCertificatesFile(ErrorStream& es, const std::string& source,
                               const DatabaseCopyResult& copy);

// The warning that the file just opened is damaged.
void ReportOpenedDamaged(ErrorStream& es, const std::string& source,
                         const DatabaseCopyResult& copy);

// A save's replace of `target` by the working copy failed: no room, a side file SQLite cannot
// settle, or else `copyFailure`, the command's own text of a failed copy; where the target's
// folder takes no writes, followed by why, that nothing is lost and where to save.
void ReportSaveFailure(ErrorStream& es, const char* fun, const std::string& target,
                       const DatabaseCopyResult& replace, const std::string& copyFailure);

// Another save of `target` held the file throughout the wait (store/SaveHold.h): this one
// was not done. Names the login saving (`otherLogin`, "" when it is not known or is this
// user's own other program), that nothing was lost, and the way out ("Zapisz jako").
void ReportSavedByAnother(ErrorStream& es, const char* fun, const std::string& target,
                          const std::string& otherLogin);

// The working copy is checked before it replaces `target`. `knownDamage` names the damage
// the open reported for the working copy (empty when it was read sound). True when the save
// may go on: the copy is sound, or the user agreed to replace the file with the known
// damaged copy (the question names the damage and defaults to "Nie"). A damage nobody was
// told of refuses the save.
bool WorkingCopyMayReplace(ErrorStream& es, const char* fun, const std::string& working,
                           const std::string& target, const std::string& knownDamage);
