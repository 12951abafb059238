#pragma once
// What the user reads when a data function fails on the working copy (saving, loading or
// deleting a student, the student list, the student dialog's checks): the message's sentence,
// the failure as the error stream shows it, and, when SQLite finds no database there, which
// file is no certificates file: the one the user opened, when its open already found it so,
// or else the working copy, which something replaced or damaged since.
#include <QString>

#include <string>

class ErrorStream;
class OpenSet;

// The stream's failure as a message shows it after its sentence.
std::string WorkingCopyFailureText(const ErrorStream& es, const OpenSet& set);

// `sentence` followed by WorkingCopyFailureText, caption "Błąd", error icon.
void ShowWorkingCopyFailure(const QString& sentence, const ErrorStream& es, const OpenSet& set);
