#pragma once
// What the questions "Obszar zadruku" and "Papier" tell the user to do in the print window,
// done as a person would: the paper chosen when a print is on other paper than the
// document's own, and the nudge buttons pressed.

#include <QString>

#include <utility>
#include <vector>

class QWidget;

// Each field the question's first paragraph (of the paper, or of a margin set for other
// paper) names found by its caption in `window`, and its item chosen from the list. False
// when the question names none, or a field or an item is not there.
bool ChooseAsTheQuestionSays(QWidget& window, const QString& question);

// One page the question gives presses for, and the edges it says the page's edits show
// afterwards: (0 left, 1 top, 2 right, 3 bottom; millimetres).
struct PressedPage {
    int page = 0;
    std::vector<std::pair<int, int>> shown;
};

// For each page the question names ("W oknie drukowania dla str N naciśnij …"), each button
// found by its frame, row and picture and pressed as many times as it says, in its order.
// False when a button it names is not there.
bool PressAsTheQuestionSays(QWidget& window, const QString& question,
                            std::vector<PressedPage>& pressed);
