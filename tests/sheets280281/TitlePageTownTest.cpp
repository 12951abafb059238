// The read-only birth place and voivodeship of the title pages follow the student dialog at
// every load: a student whose town is corrected after a save shows the new town on every
// title page and in its preview, never the town stored at the first save.
#include "forms/FormRegistry.h"
#include "tests/forms/FormsTestSupport.h"
#include "tests/sheets280281/SheetPreview.h"
#include "tests/support/TempFolders.h"

#include <gtest/gtest.h>

namespace {

TEST(TitlePageTown, ACorrectedTownReachesEveryTitlePageAndItsPreview)
{
    EnsureApplication();
    TempFolders folders;
    InstallFactoryCalibration(folders);
    TestStudent student;
    FormRegistry registry;
    const char* titles[] = {"TFArkusz280str1", "TFArkusz281str1", "TFArkusz283str1"};
    student.fields = {{"UrodzonyMiasto_DATA_COMBOBOX", "Krakowie"},
                      {"UrodzonyWoj_DATA_COMBOBOX", "małopolskie"}};
    // The first save stores what the first load showed.
    std::vector<FieldRecord> saved;
    for (const char* cls : titles) {
        registry.form(cls)->FillFields({});
        registry.form(cls)->CollectFields(saved);
    }
    student.fields = {{"UrodzonyMiasto_DATA_COMBOBOX", "Gdańsku"},
                      {"UrodzonyWoj_DATA_COMBOBOX", "pomorskie"}};
    for (const char* cls : titles) {
        SCOPED_TRACE(cls);
        DocumentForm& title = *registry.form(cls);
        title.FillFields(saved);
        EXPECT_EQ(title.text(u"ZMIENNA_MiejsceUrodzenia_DATA_EDIT"), "Gdańsku");
        EXPECT_EQ(title.text(u"ZMIENNA_Wojewodztwo_DATA_EDIT"), "pomorskie");
        QStringList preview;
        for (const TextRun& run : PreviewRuns(title))
            preview << run.text;
        EXPECT_TRUE(preview.contains("Gdańsku")) << preview.join('|').toStdString();
        EXPECT_FALSE(preview.contains("Krakowie"));
    }
}

}  // namespace
