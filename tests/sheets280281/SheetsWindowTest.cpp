// The windows of the ART-II/280/3 and ART-II/281/3 pages: their buttons, the load bar
// chosen afresh at every showing, the clear button, the locked student fields.
#include "forms/FormRegistry.h"
#include "forms/FormWindow.h"
#include "platform/ComboBox.h"
#include "tests/forms/FormsTestSupport.h"
#include "tests/forms/QtPrinters.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

QStringList buttonCaptions(const FormWindow& w, const QStringList& names)
{
    QStringList out;
    for (const QString& name : names) {
        const auto* b = w.findChild<QPushButton*>(name);
        out << (b ? b->text() : "<none>");
    }
    return out;
}

// Lists a combo's item texts. A null list gives an empty list, because the loop tests list before
// count().
QStringList itemsOf(const ComboBox* list)
{
    QStringList out;
    for (int i = 0; list && i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

}  // namespace

TEST(SheetWindows, ButtonsByKindOfPage)
{
    EnsureApplication();
    FormRegistry registry;
    struct Row {
        const char* cls;
        QStringList names, captions;
    };
    // Title pages have no AnulujButton; their cancel is BitBtn1, captioned "Anuluj".
    const QStringList title = {"OKButton", "BitBtn1", "WczytajSzablonButton"};
    const QStringList twoColumns = {"OKButton", "AnulujButton", "LoadDataToSeetButton", "BitBtn2"};
    // One-column pages load through BitBtn1 rather than LoadDataToSeetButton. All year pages clear
    // through BitBtn2.
    const QStringList oneColumn = {"OKButton", "AnulujButton", "BitBtn1", "BitBtn2"};
    const Row table[] = {
        {"TFArkusz280str1", title, {"OK", "Anuluj", "Wczytaj szablon arkusza"}},
        {"TFArkusz281str1", title, {"OK", "Anuluj", "Wczytaj szablon arkusza"}},
        {"TFArkusz280str4",
         oneColumn,
         {"OK", "Anuluj", "Wczytaj dane ze świadectwa", "Wyczyść dane"}},
        {"TFArkusz280str7",
         twoColumns,
         {"OK", "Anuluj", "Wczytaj dane z wybranego świadectwa", "Wyczyść dane"}},
        {"TFArkusz281str6",
         twoColumns,
         {"OK", "Anuluj", "Wczytaj dane z wybranego świadectwa", "Wyczyść dane"}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.cls);
        FormWindow& w = registry.form(row.cls)->window();
        EXPECT_EQ(buttonCaptions(w, row.names), row.captions);
        // A certificate list exists exactly when the page has BitBtn2, which means on year pages
        // and not on title pages.
        EXPECT_EQ(w.certificateList() != nullptr, row.names.contains("BitBtn2"));
    }
}

TEST(SheetWindows, ShowingChoosesTheFirstItemsAndKeepsTheNamesTick)
{
    EnsureApplication();
    FormRegistry registry;
    struct Row {
        const char* cls;
        QStringList certificates, columns;
        bool pickedByUser;
    };
    // A page with one year column shows no column list; ART-II/280/3 page 5 leaves its
    // certificate for the user to pick, and the pick stays.
    const Row table[] = {
        {"TFArkusz280str4", {"ART-II/200/3"}, {}, false},
        {"TFArkusz280str5", {"ART-II/200/3"}, {}, true},
        {"TFArkusz280str7",
         {"ART-II/201/3", "ART-II/201-w/3", "ART-II/220/3", "ART-II/220-w/3"},
         {"kol. 1", "kol. 2"},
         false},
        {"TFArkusz281str4", {"ART-II/203/3", "ART-II/203-w/3"}, {"kol. 1", "kol. 2"}, false},
        {"TFArkusz281str7", {"ART-II/204/3"}, {"kol. 1", "kol. 2"}, false},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.cls);
        FormWindow& w = registry.form(row.cls)->window();
        // The items are in place before prepareShow runs, so they come from building the window
        // rather than from showing it.
        EXPECT_EQ(itemsOf(w.certificateList()), row.certificates);
        w.prepareShow();
        // The first showing picks item 0, except on ART-II/280/3 page 5, where nothing is picked
        // and the index is -1.
        EXPECT_EQ(w.certificateList()->currentIndex(), row.pickedByUser ? -1 : 0);
        EXPECT_EQ(w.columnList() != nullptr, !row.columns.isEmpty());
        if (w.columnList()) {
            EXPECT_EQ(itemsOf(w.columnList()), row.columns);
        }
        ASSERT_NE(w.namesCheckBox(), nullptr);
        EXPECT_EQ(w.namesCheckBox()->text(), "Wczytaj nazwy przedmiotów");
        EXPECT_FALSE(w.namesCheckBox()->isChecked());
        // Moves every choice to the last item and ticks the names box, so the second showing shows
        // what it resets. For example, page 7 of ART-II/280/3 goes to index 3 of four.
        w.certificateList()->setCurrentIndex(row.certificates.size() - 1);
        if (w.columnList())
            w.columnList()->setCurrentIndex(row.columns.size() - 1);
        w.namesCheckBox()->setChecked(true);
        // The second showing sets the certificate back to 0, except on ART-II/280/3 page 5, where
        // the user's pick stays. The column list always returns to 0. The names tick is kept.
        w.prepareShow();
        EXPECT_EQ(w.certificateList()->currentIndex(),
                  row.pickedByUser ? row.certificates.size() - 1 : 0);
        if (w.columnList()) {
            EXPECT_EQ(w.columnList()->currentIndex(), 0);
        }
        EXPECT_TRUE(w.namesCheckBox()->isChecked());
    }
}

// Each year page offers first the certificate of its own year (the list chosen again at every
// showing starts there); ART-II/280/3 page 5 starts with none chosen.
TEST(SheetWindows, EveryYearPageStartsOnItsOwnCertificate)
{
    EnsureApplication();
    FormRegistry registry;
    // Also covers ART-205/3 pages 2 to 4, beyond the two layouts, because these pages share the
    // same showing logic.
    const std::pair<const char*, const char*> firstPicks[] = {
        {"TFArkusz280str2", "ART-II/200/3"},    {"TFArkusz280str3", "ART-II/200/3"},
        {"TFArkusz280str4", "ART-II/200/3"},    {"TFArkusz280str5", ""},
        {"TFArkusz280str6", "ART-II/201/3"},    {"TFArkusz280str7", "ART-II/201/3"},
        {"TFArkusz281str2", "ART-II/201/3"},    {"TFArkusz281str3", "ART-II/201/3"},
        {"TFArkusz281str4", "ART-II/203/3"},    {"TFArkusz281str5", "ART-II/201/3"},
        {"TFArkusz281str6", "ART-II/201/3"},    {"TFArkusz281str7", "ART-II/204/3"},
        {"TFArkusz283str2", "ART-205/3 kl. 2"}, {"TFArkusz283str3", "ART-205/3 kl. 2"},
        {"TFArkusz283str4", "ART-205/3 kl. 5"},
    };
    for (const auto& [cls, pick] : firstPicks) {
        FormWindow& w = registry.form(cls)->window();
        w.prepareShow();
        EXPECT_EQ(w.certificateList()->currentText(), QString::fromUtf8(pick)) << cls;
        registry.form(cls)->releaseWindow();
    }
}

TEST(SheetWindows, ClearButtonEmptiesThePageAndKeepsTheLoadBar)
{
    EnsureApplication();
    FormRegistry registry;
    // ART-II/281/3 page 3 has both an edit and a memo to fill, and it has a column list.
    DocumentForm& page = *registry.form("TFArkusz281str3");
    FormWindow& w = page.window();
    page.setText(u"ZMIENNA_ObEduOpis15_DATA_EDIT", "fizyka");
    // A two-line memo value with CRLF, so the clear must empty multi-line text too.
    page.setText(u"ZMIENNA_DataUchwaly2_DATA_MEMO", "1\r\n2");
    // The column pick is moved off its default so that the check below can show the clear left it
    // alone.
    w.columnList()->setCurrentIndex(1);
    // BitBtn2 is the clear button on year pages, as ButtonsByKindOfPage shows by its "Wyczyść
    // dane" caption.
    w.findChild<QPushButton*>("BitBtn2")->click();
    EXPECT_EQ(page.text(u"ZMIENNA_ObEduOpis15_DATA_EDIT"), "");
    EXPECT_EQ(page.text(u"ZMIENNA_DataUchwaly2_DATA_MEMO"), "");
    EXPECT_EQ(w.columnList()->currentIndex(), 1);
}

TEST(SheetWindows, StudentFieldsOfTitlePagesCannotBeTyped)
{
    EnsureApplication();
    FormRegistry registry;
    for (const char* cls : {"TFArkusz280str1", "TFArkusz281str1"}) {
        DocumentForm& title = *registry.form(cls);
        FormWindow& w = title.window();
        for (const char* name : {"ZMIENNA_Pesel_DATA_EDIT", "ZMIENNA_Wojewodztwo_DATA_EDIT",
                                 "ZMIENNA_DoKlasy_DATA_EDIT"}) {
            SCOPED_TRACE(std::string(cls) + " " + name);
            auto* edit = qobject_cast<QLineEdit*>(w.widget(QString::fromUtf8(name)));
            ASSERT_NE(edit, nullptr);
            // The field is emptied first, so what remains afterwards reflects only the typed keys.
            title.setText(QString::fromUtf8(name), "");
            edit->setFocus();
            TypeText(edit, "12");
            // ZMIENNA_DoKlasy_DATA_EDIT is not in the locked student list, so it must accept the
            // typing. The other two must stay empty.
            const bool locked = QByteArray(name) != "ZMIENNA_DoKlasy_DATA_EDIT";
            EXPECT_EQ(title.text(QString::fromUtf8(name)), locked ? "" : "12");
        }
    }
}

// The component order is a stored format and jumps about the page; tabbing reads the page.
TEST(SheetWindows, TabOrderReadsThePageTopDown)
{
    EnsureApplication();
    FormRegistry registry;
    FormWindow& w = registry.form("TFArkusz280str1")->window();
    // Pairs of fields that sit one after another on the page must follow one another in the focus
    // chain, whatever their stored order.
    EXPECT_EQ(w.widget(u"ZMIENNA_SzkolaNiepublicznaProwadzonaPrzez1_DATA_EDIT")->nextInFocusChain(),
              w.widget(u"ZMIENNA_SzkolaNiepublicznaProwadzonaPrzez2_DATA_EDIT"));
    EXPECT_EQ(w.widget(u"ZMIENNA_DoKlasy_DATA_EDIT")->nextInFocusChain(),
              w.widget(u"ZMIENNA_InstrumentGlowny_DATA_EDIT"));
    FormWindow& page = registry.form("TFArkusz280str3")->window();
    EXPECT_EQ(page.widget(u"ZMIENNA_RokSzkolny1_DATA_EDIT")->nextInFocusChain(),
              page.widget(u"ZMIENNA_Klasa1_DATA_EDIT"));
    EXPECT_EQ(page.widget(u"ZMIENNA_GodzOpuszczoneOgolem_DATA_EDIT")->nextInFocusChain(),
              page.widget(u"ZMIENNA_GodzOpuszczoneNieusp_DATA_EDIT"));
}
