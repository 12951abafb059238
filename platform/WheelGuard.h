#pragma once
// The mouse wheel scrolls what lies under the pointer; it never edits a field the person has
// not chosen. A list (any combo box, any spin box) or a memo takes the wheel only while it
// has the focus the person gave it, by a click, by Tab or Shift+Tab, or by a shortcut (Qt
// would give a list the focus on the first turn and let the next ones change its value);
// otherwise the turn goes on to the field's parents, so the page or list holding it
// scrolls. The focus the program gives (a window's first field, Qt's own when a window
// opens with none, which Qt gives as if by Tab) is no choice. One application-wide filter,
// installed by Application, so every window of the program, and every list in it, follows
// it.

#include <QObject>

class WheelGuard : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A Tab or Shift+Tab key press (no Ctrl) is being handled: the focus it moves is the
    // person's.
    bool tabbing_ = false;
};
