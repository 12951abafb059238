/*
 * Carries out the print window steps that a question's Polish text names. Regular expressions pick
 * out field and item pairs and per-page press steps. Widgets are found by their visible captions,
 * frame titles, arrow types and row alignment, not by object names. ChooseAsTheQuestionSays picks
 * combo box items and emits activated, so the window reacts as it would to a user's pick.
 * PressAsTheQuestionSays clicks nudge buttons and appends each page's expected edge readings to
 * the caller's vector.
 */
#include "tests/print/PaperChoices.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>

#include <cstdlib>
#include <map>

namespace {

// The list a caption names: the one just below it, its left edge on the caption's.
QComboBox* ListUnder(QWidget& window, const QString& caption)
{
    // Labels are tried in findChildren order, and the first one with an exactly equal caption and
    // a qualifying list wins.
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text() != caption)
            continue;
        for (QComboBox* list : window.findChildren<QComboBox*>()) {
            const int below = list->y() - label->y();
            // The list must share the label's parent, start within 2 px of its left edge and lie 1
            // to 24 px lower. A label at y 40 with a list at y 60 gives below 20 and matches; a
            // list at the same y never does.
            if (list->parentWidget() == label->parentWidget() &&
                std::abs(list->x() - label->x()) <= 2 && below > 0 && below <= 24)
                return list;
        }
    }
    return nullptr;
}

// The nudge button the question names for `page`, found as a person finds it: an arrow in
// the frame " Pozycjonowanie wydruku str N", or "+" or "−" in the row "Szerokość" or
// "Wysokość" of the frame " Szerokość / wysokość wydruku str N".
QToolButton* NamedButton(QWidget& window, int page, const QString& name)
{
    const std::map<QString, Qt::ArrowType> arrows{{QStringLiteral("↑"), Qt::UpArrow},
                                                  {QStringLiteral("←"), Qt::LeftArrow},
                                                  {QStringLiteral("↓"), Qt::DownArrow},
                                                  {QStringLiteral("→"), Qt::RightArrow}};
    // A name that is not one of the four arrows is read as a row caption and button text split at
    // a space, e.g. "Szerokość +".
    const bool arrow = arrows.contains(name);
    const QString frame = arrow ? QStringLiteral("Pozycjonowanie wydruku str %1").arg(page)
                                : QStringLiteral("Szerokość / wysokość wydruku str %1").arg(page);
    for (QGroupBox* group : window.findChildren<QGroupBox*>()) {
        // Trimmed because the frame titles carry a leading space.
        if (group->title().trimmed() != frame)
            continue;
        const QList<QToolButton*> buttons = group->findChildren<QToolButton*>();
        if (arrow) {
            for (QToolButton* button : buttons)
                if (button->arrowType() == arrows.at(name))
                    return button;
            // A frame with the right title but without that arrow does not end the search; later
            // frames are still tried.
            continue;
        }
        const QStringList rowAndCaption = name.split(QLatin1Char(' '));
        // A button belongs to a row when its vertical centre is within 10 px of the label's, which
        // tells the "+" of one row from the "+" of the other.
        for (QLabel* label : group->findChildren<QLabel*>())
            if (label->text() == rowAndCaption.value(0))
                for (QToolButton* button : buttons)
                    if (button->text() == rowAndCaption.value(1) &&
                        std::abs(button->geometry().center().y() - label->geometry().center().y()) <
                            10)
                        return button;
    }
    return nullptr;
}

int EdgeIndex(const QString& word)
{
    // The indices follow PressedPage's edge order: 0 left, 1 top, 2 right, 3 bottom. Any other
    // word gives −1.
    static const char* const kShown[] = {"lewą", "górną", "prawą", "dolną"};
    for (int edge = 0; edge < 4; ++edge)
        if (word == QString::fromUtf8(kShown[edge]))
            return edge;
    return -1;
}

}  // namespace

bool ChooseAsTheQuestionSays(QWidget& window, const QString& question)
{
    // "w polu „Układ strony” wybierz „pionowy”", "a w polu „Układ strony” „pionowy”" or
    // "wybierz „A4 pionowo” w polu „Ustawienia druku ( marginesy )”".
    static const QRegularExpression choice(QStringLiteral(
        "w polu „(?<field>[^”]+)” (?:wybierz )?„(?<item>[^”]+)”|wybierz „(?<item2>[^”]+)” w polu "
        "„(?<field2>[^”]+)”"));
    // Only the text before the first blank line is searched, and it must open with one of the two
    // phrases.
    const QString first = question.section(QStringLiteral("\n\n"), 0, 0);
    if (!first.startsWith(QStringLiteral("Ten dokument drukuje się na ")) &&
        !first.startsWith(QStringLiteral("Wybrane ustawienia „")))
        return false;
    bool chosen = false;
    for (auto found = choice.globalMatch(first); found.hasNext();) {
        const QRegularExpressionMatch m = found.next();
        // The two alternatives capture into different names; item2 marks the "wybierz … w polu …"
        // word order.
        const bool itemFirst = m.hasCaptured(QStringLiteral("item2"));
        QComboBox* list = ListUnder(
            window, m.captured(itemFirst ? QStringLiteral("field2") : QStringLiteral("field")));
        const int item = list ? list->findText(m.captured(itemFirst ? QStringLiteral("item2")
                                                                    : QStringLiteral("item")),
                                               Qt::MatchExactly)
                              : -1;
        // A missing field or item returns false, but lists chosen by earlier matches keep their
        // new items.
        if (item < 0)
            return false;
        list->setCurrentIndex(item);
        // setCurrentIndex does not emit activated, so it is emitted here to run the slots meant
        // for a user's choice.
        emit list->activated(item);
        chosen = true;
    }
    return chosen;
}

bool PressAsTheQuestionSays(QWidget& window, const QString& question,
                            std::vector<PressedPage>& pressed)
{
    // The backreference makes the edges sentence name the same page, which must be a single digit.
    static const QRegularExpression steps(
        QStringLiteral("W oknie drukowania dla str (\\d) naciśnij (.+?): krawędzie str \\1 "
                       "pokażą (.+?) mm\\."));
    static const QRegularExpression press(QStringLiteral("(\\d+) razy? „([^”]+)”"));
    // Commas are stripped from the word afterwards; "górną -3" yields (1, −3).
    static const QRegularExpression shown(QStringLiteral("(\\S+) (-?\\d+)"));
    for (auto named = steps.globalMatch(question); named.hasNext();) {
        const QRegularExpressionMatch m = named.next();
        PressedPage page{m.captured(1).toInt(), {}};
        for (auto presses = press.globalMatch(m.captured(2)); presses.hasNext();) {
            const QRegularExpressionMatch p = presses.next();
            QToolButton* button = NamedButton(window, page.page, p.captured(2));
            if (!button)
                return false;
            // "razy?" accepts both "1 raz" and "3 razy"; the button is clicked that many times.
            for (int i = 0; i < p.captured(1).toInt(); ++i)
                button->click();
        }
        for (auto edges = shown.globalMatch(m.captured(3)); edges.hasNext();) {
            const QRegularExpressionMatch e = edges.next();
            const int index = EdgeIndex(e.captured(1).remove(QLatin1Char(',')));
            if (index < 0)
                return false;
            page.shown.emplace_back(index, e.captured(2).toInt());
        }
        // Pages are appended in question order. A later failure returns false with earlier pages
        // already in `pressed`.
        pressed.push_back(std::move(page));
    }
    return true;
}
