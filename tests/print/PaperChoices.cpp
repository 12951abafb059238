#include "tests/print/PaperChoices.h"

#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>

#include <cstdlib>

namespace {

// The list a caption names: the one just below it, its left edge on the caption's.
QComboBox* ListUnder(QWidget& window, const QString& caption)
{
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text() != caption)
            continue;
        for (QComboBox* list : window.findChildren<QComboBox*>()) {
            const int below = list->y() - label->y();
            if (list->parentWidget() == label->parentWidget() &&
                std::abs(list->x() - label->x()) <= 2 && below > 0 && below <= 24)
                return list;
        }
    }
    return nullptr;
}

}  // namespace

bool ChooseAsTheQuestionSays(QWidget& window, const QString& question)
{
    static const QRegularExpression choice(
        QStringLiteral("w polu „([^”]+)” (?:wybierz )?„([^”]+)”"));
    const QString first = question.section(QStringLiteral("\n\n"), 0, 0);
    if (!first.startsWith(QStringLiteral("Ten dokument drukuje się na ")))
        return false;
    bool chosen = false;
    for (auto found = choice.globalMatch(first); found.hasNext();) {
        const QRegularExpressionMatch m = found.next();
        QComboBox* list = ListUnder(window, m.captured(1));
        const int item = list ? list->findText(m.captured(2), Qt::MatchExactly) : -1;
        if (item < 0)
            return false;
        list->setCurrentIndex(item);
        emit list->activated(item);
        chosen = true;
    }
    return chosen;
}
