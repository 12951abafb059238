#include "platform/WheelGuard.h"

#include "platform/Memo.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QWidget>

namespace {

// A field whose value or view a wheel turn would change.
bool isGuarded(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const Memo*>(w);
}

// The guarded field `w` belongs to (itself, or the list or memo holding its edit, viewport or
// scroll bar), null for none.
const QWidget* guardedField(const QWidget* w)
{
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (isGuarded(w))
            return w;
    return nullptr;
}

}  // namespace

bool WheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Polish) {
        // Focus comes by click or Tab; Qt's wheel focus is given before any filter sees the
        // turn.
        if (widget->focusPolicy() == Qt::WheelFocus && isGuarded(widget))
            widget->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (event->type() != QEvent::Wheel)
        return false;
    const QWidget* field = guardedField(widget);
    if (!field || field->hasFocus())
        return false;
    // Handled here and ignored: Qt hands the turn on to the parent.
    event->ignore();
    return true;
}
