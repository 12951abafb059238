// The wheel over a field in a scrolled window: an unchosen field keeps its value and the
// window scrolls; a field the person chose (Tab, a click) takes the turns, one the program
// gave the focus does not. For every kind of list in the
// program, Qt's own included (the print and calibration windows use it).
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/Memo.h"
#include "tests/platform/TestApp.h"
#include "tests/support/Typing.h"
#include "tests/support/Wheel.h"

#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

struct WheelField {
    const char* kind;
    std::function<QWidget*()> make;
    std::function<QString(QWidget*)> value;
    // Whether turns taken by the chosen field change its value (a memo scrolls its lines).
    bool changesWhenChosen;
};

QString ListValue(QWidget* w)
{
    return static_cast<QComboBox*>(w)->currentText();
}

QWidget* List(QComboBox* list)
{
    list->addItems({"celujący", "bardzo dobry", "dobry", "dostateczny", "dopuszczający"});
    list->setCurrentIndex(2);
    return list;
}

const WheelField kFields[] = {
    {"Qt list", [] { return List(new QComboBox); }, ListValue, true},
    {"list only", [] { return List(new ComboBox(ComboBox::Style::ListOnly)); }, ListValue, true},
    {"editable list", [] { return List(new ComboBox(ComboBox::Style::Editable)); }, ListValue,
     true},
    {"spin box",
     [] {
         auto* spin = new QSpinBox;
         spin->setValue(50);
         return spin;
     },
     [](QWidget* w) { return QString::number(static_cast<QSpinBox*>(w)->value()); }, true},
    {"edit",
     [] {
         auto* edit = new Edit;
         edit->setText("Muzyka");
         return edit;
     },
     [](QWidget* w) { return static_cast<Edit*>(w)->text(); }, false},
    {"memo",
     [] {
         auto* memo = new Memo;
         memo->setText("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12");
         memo->setFixedHeight(60);
         return memo;
     },
     [](QWidget* w) {
         return static_cast<Memo*>(w)->text() + "@" +
                QString::number(static_cast<Memo*>(w)->verticalScrollBar()->value());
     },
     true},
};

// A tall page in a scrolled window, the field in its middle; the focus is in another field.
struct Window {
    std::unique_ptr<QScrollArea> area = std::make_unique<QScrollArea>();
    QWidget* field = nullptr;
    QWidget* before = new Edit;  // the fields Tab visits before and after it
    QWidget* after = new Edit;

    explicit Window(QWidget* f)
        : field(f)
    {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        column->addWidget(before);
        column->addSpacing(1500);
        column->addWidget(field);
        column->addWidget(after);
        column->addSpacing(1500);
        area->setWidget(page);
        area->resize(300, 300);
        area->show();
        area->activateWindow();
        before->setFocus(Qt::MouseFocusReason);
        area->ensureWidgetVisible(field, 0, 120);
        QApplication::processEvents();
    }

    int scrolled() const { return area->verticalScrollBar()->value(); }
    QPoint pointer() const { return field->mapTo(area.get(), field->rect().center()); }
};

TEST(WheelGuard, AnUnchosenFieldKeepsItsValueAndTheWindowScrolls)
{
    TestApp();
    for (const WheelField& f : kFields) {
        SCOPED_TRACE(f.kind);
        Window w(f.make());
        const QString before = f.value(w.field);
        const int scrolled = w.scrolled();
        // The field stays under the pointer for the first turn only.
        TurnWheel(*w.area, w.pointer(), -3);
        EXPECT_EQ(f.value(w.field), before);
        EXPECT_GT(w.scrolled(), scrolled);
        EXPECT_FALSE(w.field->hasFocus());
    }
}

// A real click in the middle of the field (one that opens no drop-down).
void ClickField(Window& w)
{
    const QPoint middle = w.field->rect().center();
    QWidget* target = w.field->childAt(middle);
    if (!target)
        target = w.field;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(w.field, middle));
}

// A list without an edit opens its drop-down on a click; the offscreen platform does not
// give its window back the focus when that closes.
bool OpensADropDownOnAClick(const QWidget* field)
{
    const auto* list = qobject_cast<const QComboBox*>(field);
    return list && !list->isEditable();
}

// The ways the focus comes to the field: the person's, by Tab from the field before, by a
// click or by a shortcut, and the program's.
struct Focusing {
    const char* how;
    std::function<void(Window&)> focus;
    bool chosen;
    bool clicks = false;
};

const Focusing kFocusings[] = {
    {"Tab", [](Window& w) { TypeKey(w.before, Qt::Key_Tab); }, true},
    {"Shift+Tab",
     [](Window& w) {
         w.after->setFocus(Qt::MouseFocusReason);
         TypeKey(w.after, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
     },
     true},
    {"click", [](Window& w) { w.field->setFocus(Qt::MouseFocusReason); }, true},
    {"shortcut", [](Window& w) { w.field->setFocus(Qt::ShortcutFocusReason); }, true},
    {"from code", [](Window& w) { w.field->setFocus(); }, false},
    {"from code, then a click on it",
     [](Window& w) {
         w.field->setFocus();
         ClickField(w);
     },
     true, true},
    // As Qt gives a window opened with no focus its first field, and a form its first one.
    {"from code as by Tab", [](Window& w) { w.field->setFocus(Qt::TabFocusReason); }, false},
    {"by Tab, then back from code",
     [](Window& w) {
         TypeKey(w.before, Qt::Key_Tab);
         w.before->setFocus(Qt::MouseFocusReason);
         w.field->setFocus();
     },
     false},
    {"by Tab, then its window shown again",
     [](Window& w) {
         TypeKey(w.before, Qt::Key_Tab);
         w.area->hide();
         w.area->show();
         QApplication::setActiveWindow(w.area.get());
         QApplication::processEvents();
     },
     false},
};

TEST(WheelGuard, OnlyAFieldThePersonChoseTakesTheTurns)
{
    TestApp();
    for (const Focusing& how : kFocusings)
        for (const WheelField& f : kFields) {
            SCOPED_TRACE(std::string(how.how) + ", " + f.kind);
            Window w(f.make());
            if (how.clicks && OpensADropDownOnAClick(w.field))
                continue;
            how.focus(w);
            ASSERT_TRUE(w.field->hasFocus());
            w.area->ensureWidgetVisible(w.field, 0, 120);
            QApplication::processEvents();
            const QString before = f.value(w.field);
            const int scrolled = w.scrolled();
            TurnWheel(*w.area, w.pointer(), -1);
            if (how.chosen && f.changesWhenChosen) {
                EXPECT_NE(f.value(w.field), before);
                EXPECT_EQ(w.scrolled(), scrolled);
            } else {  // an edit takes no turn: the window scrolls
                EXPECT_EQ(f.value(w.field), before);
                EXPECT_GT(w.scrolled(), scrolled);
            }
        }
}

}  // namespace
