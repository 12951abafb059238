#pragma once
// The one correction the student dialog applies to what was typed, and the birth years it
// offers. Its PESEL check is the store's (store/Pesel.h): an import takes the same numbers.
#include <QString>
#include <QStringList>

// The first letter in upper case (Polish letters too: "łucja" -> "Łucja"); the rest as
// typed. One character becomes one character ("ß" stays "ß").
QString CapitaliseFirstLetter(const QString& text);

// The birth years of pupils a music school teaches in `currentYear`, oldest first: from
// 25 years back to 5 years back, each as "YYYY r.".
QStringList BirthYearItems(int currentYear);
