// The keyboard in a document form: the form opens with the focus in the first field of the
// page it shows, and Ctrl+Tab, which shows a certificate's next page, puts the focus in that
// page's first field, never in the field the page last had the focus in.
#include "forms/DocumentForm.h"
#include "forms/FormRegistry.h"
#include "forms/FormWindow.h"
#include "platform/Controls.h"
#include "platform/ScriptedDialogs.h"
#include "tests/forms/FormsTestSupport.h"

#include <QApplication>
#include <QDialog>

#include <gtest/gtest.h>

namespace {

// The name of the field Tab reaches first (or last) on the page (1-based; 0: a single-page
// form), from the layout: numbered fields by number, then the others in component order.
QString FieldOnPage(const DocumentForm& form, int page, bool last = false)
{
    int found = -1;
    for (int i = 0; i < form.componentCount(); ++i) {
        const LayoutComponent& c = form.component(i);
        if (c.kind == ComponentKind::Label || c.disabled || (page && c.page != page))
            continue;
        const unsigned tab = unsigned(c.tab),
                       foundTab = unsigned(form.component(found < 0 ? i : found).tab);
        if (found < 0 || (last ? tab >= foundTab : tab < foundTab))
            found = i;
    }
    return found < 0 ? QString() : form.component(found).name;
}

// The field holding the focus: the focus widget or the list or memo it belongs to.
QString Focused()
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w->objectName().contains("_DATA_"))
            return w->objectName();
    return QApplication::focusWidget() ? "<" + QApplication::focusWidget()->objectName() + ">"
                                       : "<none>";
}

TEST(Focus, EveryFormOpensInTheFirstFieldOfThePageItShows)
{
    EnsureApplication();
    FormRegistry registry;
    for (const auto& form : registry.forms()) {
        if (form->definition().pages.isEmpty())
            continue;
        SCOPED_TRACE(form->className().toStdString());
        ScriptedDialogs dialogs;
        QString focused, shownPage;
        int page = 0;
        dialogs.answerModal([&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            focused = Focused();
            if (auto* tabs = d.findChild<PageControl*>())
                page = tabs->currentIndex() + 1;
            d.reject();
        });
        form->ShowModal();
        EXPECT_EQ(focused, FieldOnPage(*form, page));
    }
}

TEST(Focus, CtrlTabPutsTheFocusInTheFirstFieldOfThePageShown)
{
    EnsureApplication();
    FormRegistry registry;
    for (const auto& form : registry.forms()) {
        if (!form->isCertificate() || form->definition().pages.size() < 2)
            continue;
        SCOPED_TRACE(form->className().toStdString());
        const int pages = int(form->definition().pages.size());
        ScriptedDialogs dialogs;
        QStringList visited, expected;
        dialogs.answerModal([&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            auto* tabs = d.findChild<PageControl*>();
            // Twice round the pages, leaving the focus each time in the page's last field.
            for (int step = 0; step < 2 * pages; ++step) {
                const QString last = FieldOnPage(*form, tabs->currentIndex() + 1, true);
                d.findChild<QWidget*>(last)->setFocus(Qt::TabFocusReason);
                TypeKey(QApplication::focusWidget(), Qt::Key_Tab, QString(), Qt::ControlModifier);
                visited << Focused();
                expected << FieldOnPage(*form, tabs->currentIndex() + 1);
            }
            d.reject();
        });
        form->ShowModal();
        EXPECT_EQ(visited, expected);
    }
}

}  // namespace
