#pragma once
// What a person may type or paste into a field. The files keep Windows-1250 and a stored
// value holds at most 2,047 bytes, so input that breaks either is stopped at the keyboard:
// the characters Windows-1250 holds are kept, the others are left out and the person is
// told which (TellRefusedCharacters). Control characters (store/StorableText.h) are left out
// the same way, but for the line break a memo keeps. A character beyond U+FFFF (two UTF-16
// units; Windows-1250 holds none) is left out whole, never half of it. Texts set from code
// never pass through here: they are kept whole.

#include <QString>

#include <optional>

#include "store/ValueLength.h"

// True when every character is one Windows-1250 holds and no control character but "\n".
bool IsStorableText(const QString& text);

struct StorableSplit {
    QString kept;     // the characters IsStorableText allows, in order
    QString refused;  // the others, each once, in order of their first appearance
};
StorableSplit SplitStorable(const QString& text);

// A one-line field's text: every line break (CR LF, CR, LF, U+2028, U+2029) becomes a blank.
QString JoinLines(const QString& text);

// "Pominięto znaki, których nie można zapisać: " and the characters, a control character
// written as its code ("[U+0009]").
QString RefusedCharactersMessage(const QString& refused);
// Tells the person, through the dialog service, which characters were left out; nothing
// when `refused` is empty.
void TellRefusedCharacters(const QString& refused);

struct FilteredEdit {
    std::optional<QString> text;  // nullopt: the change is refused, the text stays as it was
    int cursor = 0;               // where the caret stands after the kept insertion
    QString refused;              // characters left out of the insertion (SplitStorable)
};

// A user's change from `before` to `after` in a one-line field: line breaks in the inserted
// part become blanks and its characters Windows-1250 cannot hold are left out. What is
// left is cut so that the text stays within `typingLimit` characters (0 = no limit) and
// kMaxValueBytes; a text that already exceeds a limit (set from code) may shrink but not
// grow. A change whose insertion keeps nothing is refused unless it inserted nothing.
FilteredEdit FilterUserEdit(const QString& before, const QString& after, int typingLimit);
