#include "platform/WheelGuard.h"

#include "platform/Memo.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

#include <optional>

namespace {

// Set on a field while it holds the focus the person gave it.
constexpr char kChosen[] = "vlmWheelChosen";

// A field whose value or view a wheel turn would change.
bool isGuarded(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const Memo*>(w);
}

// The guarded field `w` belongs to (itself, or the list or memo holding its edit, viewport or
// scroll bar), null for none.
QWidget* guardedField(QWidget* w)
{
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (isGuarded(w))
            return w;
    return nullptr;
}

void setChosen(QWidget* field, bool chosen)
{
    if (field->property(kChosen).toBool() != chosen)
        field->setProperty(kChosen, chosen);
}

// Whether the focus coming to a field for `reason` is the person's choice; empty where the
// focus only comes back to where it was (its window activated again, a popup or menu
// closed).
std::optional<bool> choiceOf(Qt::FocusReason reason, bool tabbing)
{
    switch (reason) {
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
        return tabbing;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return std::nullopt;
    default:
        return false;
    }
}

}  // namespace

bool WheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Polish:
        // Focus comes by click or Tab; Qt's wheel focus is given before any filter sees the
        // turn.
        if (widget->focusPolicy() == Qt::WheelFocus && isGuarded(widget))
            widget->setFocusPolicy(Qt::StrongFocus);
        return false;
    case QEvent::KeyPress: {
        // Ctrl+Tab shows a certificate's next page, whose first field the program chooses.
        const auto* key = static_cast<QKeyEvent*>(event);
        tabbing_ = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                   !(key->modifiers() & Qt::ControlModifier);
        return false;
    }
    case QEvent::KeyRelease:
        tabbing_ = false;
        return false;
    case QEvent::MouseButtonPress:
        tabbing_ = false;
        // A click on a field that already has the focus (the program's) brings no focus
        // event, yet it is the person's choice.
        if (QWidget* field = guardedField(widget); field && field->hasFocus())
            setChosen(field, true);
        return false;
    case QEvent::FocusIn:
        if (QWidget* field = guardedField(widget))
            if (const std::optional<bool> chosen =
                    choiceOf(static_cast<QFocusEvent*>(event)->reason(), tabbing_))
                setChosen(field, *chosen);
        return false;
    case QEvent::FocusOut:
        // Leaving for good: coming back from code, or with its window shown again, is no
        // choice.
        if (QWidget* field = guardedField(widget))
            if (choiceOf(static_cast<QFocusEvent*>(event)->reason(), false).has_value())
                setChosen(field, false);
        return false;
    case QEvent::Hide:
        if (isGuarded(widget))
            setChosen(widget, false);
        return false;
    case QEvent::Wheel:
        break;
    default:
        return false;
    }
    const QWidget* field = guardedField(widget);
    if (!field || (field->hasFocus() && field->property(kChosen).toBool()))
        return false;
    // Handled here and ignored: Qt hands the turn on to the parent.
    event->ignore();
    return true;
}
