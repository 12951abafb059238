#pragma once
// The paper the question "Obszar zadruku" tells the user to choose when a print is on other
// paper than the document's own, chosen in the print window as a person would.

#include <QString>

class QWidget;

// Each field the question's first paragraph names found by its caption in `window`, and
// its item chosen from the list. False when the question names none, or a field or an item
// is not there.
bool ChooseAsTheQuestionSays(QWidget& window, const QString& question);
