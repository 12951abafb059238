#pragma once
// What the user reads when a data function fails on the working copy (saving, loading or
// deleting a student, the student list, the student dialog's checks): the message's sentence,
// the failure as the error stream shows it, and, when SQLite finds no database there, that
// the working copy is no certificates file any more: an open refuses any file that is none,
// so something replaced or damaged the working copy since; when SQLite may not write there,
// which data folder takes no writes, and what to do.
#include <QString>

#include <string>

class ErrorStream;

// The stream's failure as a message shows it after its sentence.
std::string WorkingCopyFailureText(const ErrorStream& es);

// `sentence` followed by WorkingCopyFailureText and `after`, caption "Błąd", error icon.
void ShowWorkingCopyFailure(const QString& sentence, const ErrorStream& es, const char* after = "");
