/*
 * Tests the school data dialog against a clock fixed at 1 March 2026. The tests cover its 73 edits
 * and their tab pages, saving to and loading from the school_data template table, and the error
 * reports when that table or the templates file is damaged. They also cover the first-show
 * school-year default and its reminder setting, typing and byte limits, geometry on both pages,
 * and how saved subjects reach certificates. Most tests drive the dialog through showAndPress,
 * which scripts the modal run before showing it, so the checks in `whileShown` run while the
 * dialog is on screen. Template state is checked by reading the templates file directly.
 */
#include "DialogTestEnv.h"

#include "forms/DocumentForm.h"
#include "forms/FormRegistry.h"
#include "forms/FormWindow.h"
#include "forms/Layout.h"
#include "forms/SchoolData.h"
#include "forms/dialogs/SchoolDataDialog.h"
#include "platform/Edit.h"
#include "platform/OsServices.h"
#include "store/CppSQLite3.h"
#include "store/Folders.h"
#include "store/Settings.h"
#include "store/Templates.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// Every record the dialog saves carries this key, as fillAll's expected rows show.
const std::string kSchoolKey = "DANE SZKOLY";

class SchoolDataDialogTest : public DialogTest {
protected:
    // Installed for the fixture's whole life and restored in the destructor, so dates the dialog
    // derives, such as the 2025/2026 school year, do not depend on when the tests run.
    SchoolDataDialogTest() { previousServices_ = OsServices::install(&clock_); }
    ~SchoolDataDialogTest() override { OsServices::install(previousServices_); }

    std::string templatesFile() const
    {
        ErrorStream es;
        return TemplatesFilePath(es);
    }
    std::vector<FieldRecord> storedTemplate() const
    {
        ErrorStream es;
        std::vector<FieldRecord> rows;
        EXPECT_TRUE(bFunSqlTemplateReadData(es, templatesFile(), "school_data", rows)) << es.str();
        return rows;
    }
    void writeTemplate(const std::vector<FieldRecord>& rows)
    {
        ErrorStream es;
        ASSERT_TRUE(bFunSqlTemplateWriteData(es, templatesFile(), "school_data", rows)) << es.str();
    }
    // Opens the templates file directly with no error checks; the tests use it to plant damaged or
    // blocking objects that the dialog's own reads and writes must then meet.
    void runSql(const std::string& sql)
    {
        CppSQLite3DB db;
        db.Open(templatesFile());
        db.RunUpdate(sql);
        db.Close();
    }
    // Starts at -1 so that an unread setting cannot pass for 0 or 1.
    int reminderSetting()
    {
        ErrorStream es;
        int value = -1;
        EXPECT_TRUE(bFunSqlGetSettingsValue(es, "create_school_data_template", value));
        return value;
    }
    // Shows the dialog, runs `whileShown`, then presses `button`; true when it closed.
    bool showAndPress(const char* button, const std::function<void(QDialog&)>& whileShown = {})
    {
        bool closed = false;
        dialogs.answerModal([&](QDialog& d) {
            if (whileShown)
                whileShown(d);
            d.findChild<QAbstractButton*>(button)->click();
            // Read right after the click, inside the modal run; a button that does not close the
            // dialog leaves it visible and this false.
            closed = !d.isVisible();
        });
        // Runs the answer installed above while the dialog is shown.
        DialogService::instance().showModal(dialog);
        return closed;
    }
    // Every edit gets a text of its own, Polish letters and an apostrophe included.
    std::vector<FieldRecord> fillAll()
    {
        std::vector<FieldRecord> expected;
        int n = 0;
        for (const DialogFields::Field* f : dialog.fields().fields()) {
            // n runs from 1, so the third field gets "Wartość '3' żółć"; the expected rows follow
            // field order, which is the order saving must keep.
            const QString text = QStringLiteral("Wartość '%1' żółć").arg(++n);
            dialog.fields().setText(f->name, text);
            expected.push_back({kSchoolKey, f->name.toStdString(), text.toStdString()});
        }
        return expected;
    }

    TFDaneSzkoly dialog;

private:
    FixedClock clock_{QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC)};
    OsServices* previousServices_;
};

TEST_F(SchoolDataDialogTest, HoldsTheSeventyThreeEditsTheLayoutsRead)
{
    QStringList names;
    for (const DialogFields::Field* f : dialog.fields().fields())
        names << f->name;
    // Only the first, 34th and last positions are pinned. The full set is compared sorted against
    // the built-in layout catalogue, so any name the layouts read that the dialog lacks, or the
    // reverse, fails.
    ASSERT_EQ(names.size(), 73);
    EXPECT_EQ(names.first(), "ZMIENNA_ObowiazkoweZajEduArt5_DATA_EDIT");
    EXPECT_EQ(names[33], "ZMIENNA_ObowiazkoweEdu7_DATA_EDIT");
    EXPECT_EQ(names.last(), "ZMIENNA_DecyzjaZDnia_DATA_EDIT");
    QStringList expected = LayoutCatalog::builtIn().dialogFields.value("TFDaneSzkoly");
    names.sort();
    expected.sort();
    EXPECT_EQ(names, expected);
}

TEST_F(SchoolDataDialogTest, EveryEditStandsOnceOnItsTabPage)
{
    dialogs.answerModal([&](QDialog& d) {
        auto* pages = d.findChild<QTabWidget*>();
        ASSERT_EQ(pages->count(), 2);
        EXPECT_EQ(pages->tabText(0), "Szablon danych szkoły");
        EXPECT_EQ(pages->tabText(1), "Szablon strony głównej arkusza ocen");
        int index = 0;
        for (const DialogFields::Field* f : dialog.fields().fields()) {
            const auto found = d.findChildren<Edit*>(f->name);
            ASSERT_EQ(found.size(), 1) << f->name.toStdString();
            // Each widget must carry the same typing limit as its field description.
            EXPECT_EQ(found[0]->typingLimit(), f->typingLimit);
            // The first 63 fields in field order belong on the first page and the rest on the
            // second; with 73 fields that is indices 0 to 62 and 63 to 72.
            EXPECT_TRUE(pages->widget(index < 63 ? 0 : 1)->isAncestorOf(found[0]))
                << f->name.toStdString();
            ++index;
        }
    });
    DialogService::instance().showModal(dialog);
}

TEST_F(SchoolDataDialogTest, SaveAndLoadRoundTripInComponentOrder)
{
    const std::vector<FieldRecord> expected = fillAll();
    ASSERT_TRUE(dialog.SaveSchoolTemplate());
    EXPECT_EQ(storedTemplate(), expected);

    // Cleared first, so the values seen afterwards can only have come from the file.
    dialog.ClearFields();
    EXPECT_EQ(dialog.fieldText("ZMIENNA_Klasa_DATA_EDIT"), "");
    ASSERT_TRUE(dialog.LoadSchoolTemplate());
    std::vector<FieldRecord> again;
    for (const DialogFields::Field* f : dialog.fields().fields())
        again.push_back({kSchoolKey, f->name.toStdString(), f->text.toStdString()});
    EXPECT_EQ(again, expected);
    EXPECT_TRUE(messages().empty());
}

TEST_F(SchoolDataDialogTest, LoadMatchesNamesNotKeys)
{
    // The first row carries a foreign key yet is still taken, the unknown name is skipped, and the
    // lower-case name is matched ignoring case.
    writeTemplate({
        {"INNY KLUCZ", "ZMIENNA_Klasa_DATA_EDIT", "druga"},
        {kSchoolKey, "ZMIENNA_Nieznane_DATA_EDIT", "x"},
        {kSchoolKey, "zmienna_szkolamiasto_data_edit", "Gdańsk"},
    });
    // Loading installs the dialog as the SchoolData that forms read from.
    ASSERT_TRUE(dialog.load());
    EXPECT_EQ(SchoolData::installed(), &dialog);
    EXPECT_EQ(SchoolData::installed()->fieldText("ZMIENNA_Klasa_DATA_EDIT"), "druga");
    EXPECT_EQ(dialog.fieldText("ZMIENNA_SzkolaMiasto_DATA_EDIT"), "Gdańsk");
    // A field the template does not mention stays empty.
    EXPECT_EQ(dialog.fieldText("ZMIENNA_Szkola1_DATA_EDIT"), "");
}

TEST_F(SchoolDataDialogTest, UnreadableTemplateIsReportedAndChangesNothing)
{
    // A template table without its value column, and a templates file that is no database.
    const std::function<void()> damages[] = {
        [this] {
            runSql("create table `school_data`( id TEXT, comp_name TEXT )");
            runSql("insert into `school_data` values( 'DANE SZKOLY', 'ZMIENNA_Klasa_DATA_EDIT' )");
        },
        [this] {
            std::ofstream(templatesFile(), std::ios::binary | std::ios::trunc)
                << std::string(4096, 'x');
        },
    };
    for (const auto& damage : damages) {
        // Removed before each damage so that the two cases do not stack.
        std::filesystem::remove(templatesFile());
        damage();
        dialogs.clearRequests();
        // A known text placed before the load proves that a failed load leaves the fields
        // untouched.
        dialog.fields().setText(u"ZMIENNA_Klasa_DATA_EDIT", "przed");
        // Queued so that the single error box the load raises gets answered.
        dialogs.answerMessage(Answer::Ok);
        EXPECT_FALSE(dialog.LoadSchoolTemplate());

        EXPECT_EQ(dialog.fieldText("ZMIENNA_Klasa_DATA_EDIT"), "przed");
        const auto requests = dialogs.requestsOf(DialogKind::Message);
        // Exactly one box, with the SqlException line after the error heading.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_TRUE(requests[0].text.startsWith(
            QString::fromUtf8("Błąd podczas odczytu danych.\n\nSqlException\n")))
            << requests[0].text.toStdString();
        EXPECT_EQ(requests[0].caption, QString::fromUtf8("Błąd"));
        EXPECT_EQ(requests[0].icon, MsgIcon::Error);
    }
}

TEST_F(SchoolDataDialogTest, FirstShowOffersThisSchoolYearAndClearsTheReminder)
{
    ErrorStream es;
    // Setting 1 turns the reminder on; the show that follows must reset it to 0 even though Anuluj
    // closes the dialog.
    ASSERT_TRUE(bFunSqlSettingWriteValue(es, "create_school_data_template", 1));
    dialog.fields().setText(u"ZMIENNA_Klasa_DATA_EDIT", "niezapisane");
    EXPECT_TRUE(showAndPress("AnulujButton", [&](QDialog&) {
        // With the clock at 1 March 2026 the offered school year is 2025 to 2026, and the unsaved
        // Klasa text is gone.
        EXPECT_EQ(dialog.fieldText("ZMIENNA_RokSzkolny1_DATA_EDIT"), "2025");
        EXPECT_EQ(dialog.fieldText("ZMIENNA_RokSzkolny2_DATA_EDIT"), "2026");
        EXPECT_EQ(dialog.fieldText("ZMIENNA_Klasa_DATA_EDIT"), "");
    }));
    EXPECT_EQ(reminderSetting(), 0);
    EXPECT_TRUE(messages().empty());
    // Cancelling wrote no template rows.
    EXPECT_TRUE(storedTemplate().empty());
}

TEST_F(SchoolDataDialogTest, SavedSchoolYearStaysWhateverTheDate)
{
    // Only the two year fields are stored; the rest of the template is absent.
    writeTemplate({{kSchoolKey, "ZMIENNA_RokSzkolny1_DATA_EDIT", "2010"},
                   {kSchoolKey, "ZMIENNA_RokSzkolny2_DATA_EDIT", "2011"}});
    EXPECT_TRUE(showAndPress("OKButton", [&](QDialog& d) {
        EXPECT_EQ(dialog.fieldText("ZMIENNA_RokSzkolny1_DATA_EDIT"), "2010");
        TypeText(d.findChild<Edit*>("ZMIENNA_Klasa_DATA_EDIT"), "pierwsza");
    }));
    const std::vector<FieldRecord> stored = storedTemplate();
    // OK writes all 73 fields in field order; position 23 is Klasa, and positions 28 and 29 hold
    // the two saved years.
    ASSERT_EQ(stored.size(), 73u);
    EXPECT_EQ(stored[23], (FieldRecord{kSchoolKey, "ZMIENNA_Klasa_DATA_EDIT", "pierwsza"}));
    EXPECT_EQ(stored[28].value, "2010");
    EXPECT_EQ(stored[29].value, "2011");
}

TEST_F(SchoolDataDialogTest, FailedSaveKeepsTheDialogOpenWithTheTyping)
{
    // A view of the template's name: the write cannot create its table.
    runSql("create view `school_data` as select 1 as id, 2 as comp_name, 3 as value");
    const bool closed = showAndPress("OKButton", [&](QDialog& d) {
        // Queued inside the run, before the click, so the save's error box gets an answer.
        dialogs.answerMessage(Answer::Ok);
        TypeText(d.findChild<Edit*>("ZMIENNA_Klasa_DATA_EDIT"), "trzecia");
    });
    // A failed save keeps the dialog open, so the typed text is still there to retry.
    EXPECT_FALSE(closed);
    EXPECT_EQ(dialog.fieldText("ZMIENNA_Klasa_DATA_EDIT"), "trzecia");
    const auto requests = dialogs.requestsOf(DialogKind::Message);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests.back().text.startsWith(
        QString::fromUtf8("Błąd podczas próby zapisania danych do pliku.\n\nSqlException\n")))
        << requests.back().text.toStdString();
}

// Subjects typed one after another, Tab between them, stand in that order on the
// certificate that loads the template.
TEST_F(SchoolDataDialogTest, SubjectsTypedInTabOrderKeepTheirOrderOnTheCertificate)
{
    struct Case {
        const char* list;  // the template's edits: ZMIENNA_<list><n><suffix>_DATA_EDIT
        const char* suffix;
        int count;
        const char* certificate;  // a certificate showing all of them
        const char* button;
        const char* target;  // its field for subject n: %1
    };
    // Each case types subjects 1 to count; for example, PrzedmiotOpis with suffix _STR3 visits
    // ZMIENNA_PrzedmiotOpis1_STR3_DATA_EDIT through ZMIENNA_PrzedmiotOpis4_STR3_DATA_EDIT.
    const Case cases[] = {
        {"ObowiazkoweEdu", "", 20, "TFSwiad204a", "btnLoadSchoolTemplate",
         "ZMIENNA_ObowiazkoweZajEduOpis%1_STR2_DATA_EDIT"},
        {"ObowiazkoweZajEduArt", "", 10, "TFSwiad205a", "btnLoadSchoolTemplate",
         "ZMIENNA_ObowiazkoweZajEduArtOpis%1_STR2_DATA_EDIT"},
        {"Nadobowiazkowe", "", 8, "TFSwiad201b", "btnLoadSchoolTemplate",
         "ZMIENNA_InneZajEdukacyjneOpis%1_STR3_DATA_EDIT"},
        {"PrzedmiotOpis", "_STR3", 4, "TFSwiad204a", "btnLoadSchoolTemplate",
         "ZMIENNA_PrzedmiotOpis%1_STR3_DATA_EDIT"},
        {"PrzedmiotUzOpis", "_STR3", 4, "TFSwiad204a", "btnLoadSchoolTemplate",
         "ZMIENNA_PrzedmiotUzOpis%1_STR3_DATA_EDIT"},
    };
    // One registry serves all cases; each certificate's window is released at the end of its case.
    FormRegistry registry;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const auto subject = [&](int n) { return QStringLiteral("przedmiot %1").arg(n); };
        QStringList visited;
        EXPECT_TRUE(showAndPress("OKButton", [&](QDialog& d) {
            // Makes the dialog the active window, so that the focus set here and the moves Tab
            // makes are what focusWidget reports.
            QApplication::setActiveWindow(&d);
            d.findChild<Edit*>(
                 QStringLiteral("ZMIENNA_%1%2%3_DATA_EDIT").arg(c.list).arg(1).arg(c.suffix))
                ->setFocus();
            for (int n = 1; n <= c.count; ++n) {
                QWidget* field = d.focusWidget();
                visited << field->objectName();
                // The same dialog serves every case and OK saved the previous one, so an edit may
                // already hold text; clearing keeps each typed subject whole.
                qobject_cast<Edit*>(field)->clear();
                TypeText(field, subject(n));
                // Tab must move focus to the next subject of the list; the visited names record
                // where it actually went.
                TypeKey(field, Qt::Key_Tab);
            }
        }));
        QStringList expectedVisits;
        for (int n = 1; n <= c.count; ++n)
            expectedVisits
                << QStringLiteral("ZMIENNA_%1%2%3_DATA_EDIT").arg(c.list).arg(n).arg(c.suffix);
        EXPECT_EQ(visited, expectedVisits);

        DocumentForm& certificate = *registry.form(c.certificate);
        // Clicking the certificate's load button reads the template that the OK just saved.
        certificate.window().findChild<QAbstractButton*>(c.button)->click();
        for (int n = 1; n <= c.count; ++n)
            EXPECT_EQ(certificate.text(QString::fromUtf8(c.target).arg(n)), subject(n)) << n;
        certificate.releaseWindow();
    }
}

// The box after "w" is the "e" of "we": a box for a letter or two, named by its tooltip, taking
// the one letter the certificates keep; the town has its own wide box after it.
TEST_F(SchoolDataDialogTest, LetterAfterWIsABoxForOneLetter)
{
    EXPECT_TRUE(showAndPress("AnulujButton", [&](QDialog& d) {
        auto* letter = d.findChild<Edit*>("ZMIENNA_SzkolaWE_DATA_EDIT");
        auto* town = d.findChild<Edit*>("ZMIENNA_SzkolaMiasto_DATA_EDIT");
        EXPECT_EQ(letter->toolTip(), "Końcówka słowa „w”");
        EXPECT_EQ(letter->typingLimit(), 1);
        // The letter box must fit two wide letters plus a 4-pixel allowance yet stay within three
        // times their advance; the town box must be more than four times wider and start to the
        // right of it.
        const int twoLetters = letter->fontMetrics().horizontalAdvance(QStringLiteral("ęy"));
        EXPECT_GE(letter->width(), twoLetters + 4);
        EXPECT_LE(letter->width(), 3 * twoLetters);
        EXPECT_GT(town->width(), 4 * letter->width());
        EXPECT_LT(letter->geometry().right(), town->x());
        letter->setFocus();
        // The typing limit of 1 keeps only the first letter, K.
        TypeText(letter, "Krakowie");
        EXPECT_EQ(dialog.fieldText("ZMIENNA_SzkolaWE_DATA_EDIT"), "K");
    }));
}

TEST_F(SchoolDataDialogTest, TypingIntoAnEditWithoutLimitStopsAt2047Bytes)
{
    EXPECT_TRUE(showAndPress("AnulujButton", [&](QDialog& d) {
        auto* edit = d.findChild<Edit*>("ZMIENNA_NazwaSzkoly_DATA_EDIT");
        dialog.fields().setText(u"ZMIENNA_NazwaSzkoly_DATA_EDIT", QString(2045, u'x'));
        // Moves the cursor to the end without selecting, so typing appends rather than replaces.
        edit->end(false);
        TypeText(edit, "śżź");
        // 2045 characters plus ś and ż reach the 2047-byte cap, each letter counting one byte, so
        // ź is refused.
        EXPECT_EQ(dialog.fieldText("ZMIENNA_NazwaSzkoly_DATA_EDIT"), QString(2045, u'x') + "śż");
        // A text set from code is kept whole.
        dialog.fields().setText(u"ZMIENNA_NazwaSzkoly_DATA_EDIT", QString(3000, u'y'));
        EXPECT_EQ(edit->text().size(), 3000);
    }));
}

TEST_F(SchoolDataDialogTest, OpensAtTheTopOfItsFirstPageInTheFirstField)
{
    // Left on the second page and scrolled down the first one.
    EXPECT_TRUE(showAndPress("AnulujButton", [](QDialog& d) {
        auto* pages = d.findChild<QTabWidget*>();
        auto* first = qobject_cast<QScrollArea*>(pages->widget(0));
        // The first show scrolls the first page to its bottom, switches to the second page and
        // moves focus to Anuluj; the second show must undo all three.
        first->verticalScrollBar()->setValue(first->verticalScrollBar()->maximum());
        pages->setCurrentIndex(1);
        d.findChild<QAbstractButton*>("AnulujButton")->setFocus();
    }));
    int page = -1, scrolled = -1;
    QString focused;
    EXPECT_TRUE(showAndPress("AnulujButton", [&](QDialog& d) {
        auto* pages = d.findChild<QTabWidget*>();
        page = pages->currentIndex();
        scrolled = qobject_cast<QScrollArea*>(pages->widget(0))->verticalScrollBar()->value();
        // focusWidget may be null, so no focus reads as an empty name.
        focused = d.focusWidget() ? d.focusWidget()->objectName() : QString();
    }));
    EXPECT_EQ(page, 0);
    EXPECT_EQ(scrolled, 0);
    // The dialog opens in the first school-year field.
    EXPECT_EQ(focused, "ZMIENNA_RokSzkolny1_DATA_EDIT");
}

TEST_F(SchoolDataDialogTest, CertificateLinesStayWithinTheBlanksFrame)
{
    // The blank's printed frame: 22 page units inside the page, the picture stretched
    // over the page's content.
    const QRectF frame = toPicture({22, 22, kPageWidth - 22, kPageHeight - 22});
    EXPECT_TRUE(showAndPress("AnulujButton", [&](QDialog& d) {
        auto* page = qobject_cast<QScrollArea*>(d.findChild<QTabWidget*>()->widget(0));
        QWidget* content = page->widget();
        for (int i = 0; i < 3; ++i)  // the margins follow the content's size
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Scale factors from the blank's size to the content's actual size; a frame edge in
        // picture units times sx or sy gives content pixels.
        const double sx = content->width() / double(kBlankWidth);
        const double sy = content->height() / double(kBlankHeight);
        const QRectF inside(frame.left() * sx, frame.top() * sy, frame.width() * sx,
                            frame.height() * sy);
        const auto edits = content->findChildren<Edit*>();
        // All 63 edits of the first page must lie inside the scaled frame.
        ASSERT_EQ(edits.size(), 63);
        for (const Edit* edit : edits)
            EXPECT_TRUE(inside.contains(QRectF(edit->geometry())))
                << edit->objectName().toStdString();
    }));
}

TEST_F(SchoolDataDialogTest, SheetPageShowsTheSchoolFieldsWhereTheTitlePageHasThem)
{
    // "Wczytaj szablon arkusza" puts each text where this page showed it.
    FormRegistry registry;
    // The title page's window gives the reference geometry that each school field must match
    // exactly.
    FormWindow& titlePage = registry.form("TFArkusz283str1")->window();
    const QStringList names = {
        "ZMIENNA_NazwaSzkoly_DATA_EDIT",
        "ZMIENNA_NazwaSzkoly1_DATA_EDIT",
        "ZMIENNA_NazwaSzkoly2_DATA_EDIT",
        "ZMIENNA_NazwaSzkoly3_DATA_EDIT",
        "ZMIENNA_SzkolaNiepublicznaProwadzonaPrzez_DATA_EDIT",
        "ZMIENNA_SzkolaNiepPodNr_DATA_EDIT",
        "ZMIENNA_UprawnieniaNadanePrzez1_DATA_EDIT",
        "ZMIENNA_UprawnieniaNadanePrzez2_DATA_EDIT",
        "ZMIENNA_DecyzjaNr_DATA_EDIT",
        "ZMIENNA_DecyzjaZDnia_DATA_EDIT",
    };
    EXPECT_TRUE(showAndPress("AnulujButton", [&](QDialog& d) {
        QWidget* page = d.findChild<QTabWidget*>()->widget(1);
        for (const QString& name : names) {
            const auto* edit = page->findChild<Edit*>(name);
            ASSERT_NE(edit, nullptr) << name.toStdString();
            EXPECT_EQ(edit->geometry(), titlePage.widget(name)->geometry()) << name.toStdString();
            // Within the page (the picture's last 8 pixels are beyond it).
            EXPECT_LE(edit->geometry().right(), kBlankWidth - 8) << name.toStdString();
        }
        // The school's kind follows the heading "SZKOŁY"; the name's lines follow the kind.
        const QRect heading = page->findChild<QLabel*>("STALY_Szkoly_DATA_LABEL")->geometry();
        const QRect kind = page->findChild<Edit*>("ZMIENNA_NazwaSzkoly_DATA_EDIT")->geometry();
        // The kind sits no higher than the heading's bottom and strictly above the name's first
        // line.
        EXPECT_LE(heading.bottom(), kind.top());
        EXPECT_LT(kind.bottom(),
                  page->findChild<Edit*>("ZMIENNA_NazwaSzkoly1_DATA_EDIT")->geometry().top());
        EXPECT_EQ(page->findChild<QLabel*>("STALY_Szkoly_DATA_LABEL")->text(), "SZKOŁY");
    }));
    // The same order of heading and kind must also hold on the title page itself.
    const QRect heading = titlePage.widget(u"STALY_Szkoly_DATA_LABEL")->geometry();
    EXPECT_LE(heading.bottom(),
              titlePage.widget(u"ZMIENNA_NazwaSzkoly_DATA_EDIT")->geometry().top());
}

}  // namespace
