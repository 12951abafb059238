// The mouse wheel over a form: real turns of the wheel, delivered through the application
// to the widget under the pointer as the window system delivers them. Over a list, an edit
// or a memo the person has not chosen, they scroll the page and change no value; a list
// given the focus by Tab takes them.
#include "forms/DocumentForm.h"
#include "forms/FormRegistry.h"
#include "forms/FormWindow.h"
#include "platform/ComboBox.h"
#include "platform/Controls.h"
#include "platform/Edit.h"
#include "platform/Memo.h"
#include "tests/forms/FormsTestSupport.h"
#include "tests/support/Wheel.h"

#include <QApplication>
#include <algorithm>
#include <QScrollBar>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

constexpr int kNotches = 4;

QStringList Values(const DocumentForm& form)
{
    QStringList values;
    for (int i = 0; i < form.componentCount(); ++i)
        values << form.text(i);
    return values;
}

struct Page {
    FormWindow& window;
    ScrollBox& box;
    QScrollBar& bar() const { return *box.verticalScrollBar(); }
    // The pointer's place in the window over the middle of `field`.
    QPoint over(const QWidget& field) const { return field.mapTo(&window, field.rect().center()); }
};

class Wheel : public ::testing::Test {
protected:
    void SetUp() override { EnsureApplication(); }

    // The grade-sheet page shown, filled, and scrolled so that `field` is in the middle of
    // the page's view.
    Page show(const char* formClass, const QString& field)
    {
        DocumentForm& form = *registry.form(formClass);
        form.ClearFields();
        for (int i = 0; i < form.componentCount(); ++i) {
            const ComponentKind kind = form.component(i).kind;
            if (kind == ComponentKind::Combo)
                form.setText(i, QStringLiteral("dobry"), DocumentForm::Origin::Stored);
            else if (kind == ComponentKind::Edit)
                form.setText(i, QStringLiteral("Muzyka"), DocumentForm::Origin::Stored);
            else if (kind == ComponentKind::Memo)  // more lines than the memo shows
                form.setText(i, NumberedLines(12), DocumentForm::Origin::Stored);
        }
        FormWindow& window = form.window();
        window.prepareShow();
        window.show();
        QApplication::processEvents();
        auto* box = window.findChild<ScrollBox*>(QStringLiteral("ScrollBox1"));
        QWidget* target = window.widget(field);
        // Room to scroll both ways.
        QScrollBar* bar = box->verticalScrollBar();
        bar->setValue(std::clamp(target->y() - box->viewport()->height() / 2, bar->minimum() + 40,
                                 bar->maximum() - 40));
        QApplication::processEvents();
        return {window, *box};
    }

    FormRegistry registry;
};

TEST_F(Wheel, OverUnfocusedFieldsScrollsThePageAndChangesNoValue)
{
    struct Case {
        const char* form;
        const char* field;
    };
    const Case cases[] = {
        {"TFArkusz283str3", "ZMIENNA_NadobowiazkoweZajOcn101_DATA_COMBOBOX"},
        {"TFArkusz283str2", "ZMIENNA_NadobowiazkoweZajOcn51_DATA_COMBOBOX"},
        {"TFArkusz283str2", "ZMIENNA_NadobowiazkoweZajOpis5_DATA_EDIT"},
        {"TFArkusz283str2", "ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO"},
        {"TFArkusz280str2", "ZMIENNA_SzczegolneOs_DATA_MEMO"},
        {"TFArkusz281str2", "ZMIENNA_ObEduArtOcn81_DATA_COMBOBOX"},
        {"TFArkusz281str2", "ZMIENNA_Szczegolne1_DATA_MEMO"},
    };
    for (const Case& c : cases) {
        for (const int notches : {-kNotches, kNotches}) {
            SCOPED_TRACE(std::string(c.form) + " " + c.field + " " + std::to_string(notches));
            const Page page = show(c.form, c.field);
            const DocumentForm& form = *registry.form(c.form);
            QWidget& field = *page.window.widget(QString::fromLatin1(c.field));
            const QStringList before = Values(form);
            const int scrolled = page.bar().value();
            ASSERT_GT(scrolled, page.bar().minimum());
            ASSERT_LT(scrolled, page.bar().maximum());
            ASSERT_TRUE(page.box.viewport()->rect().contains(
                page.box.viewport()->mapFrom(&page.window, page.over(field))));
            // Every notch lands on whatever the scrolled page brings under the pointer.
            TurnWheel(page.window, page.over(field), notches);
            EXPECT_EQ(Values(form), before);
            if (notches < 0) {
                EXPECT_GT(page.bar().value(), scrolled);
            } else {
                EXPECT_LT(page.bar().value(), scrolled);
            }
            EXPECT_FALSE(field.hasFocus());
            if (auto* memo = qobject_cast<Memo*>(&field)) {  // its first line stays in view
                EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
            }
            page.window.hide();
            registry.form(c.form)->releaseWindow();
        }
    }
}

TEST_F(Wheel, AListGivenTheFocusTakesTheWheel)
{
    const QString name = QStringLiteral("ZMIENNA_NadobowiazkoweZajOcn101_DATA_COMBOBOX");
    const Page page = show("TFArkusz283str3", name);
    auto& list = *static_cast<ComboBox*>(page.window.widget(name));
    page.window.activateWindow();
    // Tab from the field before it.
    QWidget* before = list.previousInFocusChain();
    before->setFocus(Qt::MouseFocusReason);
    TypeKey(before, Qt::Key_Tab);
    ASSERT_TRUE(list.hasFocus());
    const int scrolled = page.bar().value();
    // "dobry" is the grade list's third item; each notch down moves one item on.
    TurnWheel(page.window, page.over(list), -2);
    EXPECT_EQ(registry.form("TFArkusz283str3")->text(name),
              list.itemText(list.findText("dobry") + 2));
    EXPECT_EQ(page.bar().value(), scrolled);
    page.window.hide();
}

}  // namespace
