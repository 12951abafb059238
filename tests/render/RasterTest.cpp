// A real form through the whole path: the sample-filled ART-II/205/3 class I form drawn
// from the factory calibration file, rasterised; the print render replays like the preview.
#include "forms/FormRegistry.h"
#include "main/DocumentFormSource.h"
#include "render/Fonts.h"
#include "render/PagePreviews.h"
#include "render/RenderPages.h"
#include "tests/render/RenderFixtures.h"
#include "tests/support/TempFolders.h"
#include "platform/ScriptedDialogs.h"
#include "store/ErrorStream.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Each test renders this sample-filled form through the fixture window. It then inspects the page
// images and recorded preview pictures that the window collects.
class RasterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    void SetUp() override
    {
        // A dialog the test did not script fails the current test with the dialog's message.
        dialogs.setFailureHandler([](const std::string& message) { FAIL() << message; });
        // With default options std::filesystem::copy_file throws if the target already exists, so
        // this step needs a data folder that does not yet hold a calibration file.
        std::filesystem::copy_file(std::filesystem::path(VLM_PROGRAM_DIR) / "vlm_kalibracja.sqset",
                                   folders.dataFile("vlm_kalibracja.sqset"));
        // A fatal assertion in SetUp skips the test body, so the tests never dereference a null
        // form.
        form = registry.form(QStringLiteral("TFSwiad205kl1"));
        ASSERT_NE(form, nullptr);
        form->FillSampleData();
    }

    bool render(RenderMode mode)
    {
        // The context comes from the same window that pages and view refer into, so after this
        // call those members hold what this render produced.
        const DocumentFormSource source(*form);
        RenderContext context = window.context();
        return RenderPages(context, source, mode, 12, 2, true, true);
    }

    // A name missing from the window's calibration list is reported as a non-fatal failure that
    // names the field.
    const CalibrationRecord& row(const std::string& name) const
    {
        const std::vector<CalibrationRecord>& list = window.list;
        const auto found = std::find_if(list.begin(), list.end(),
                                        [&](const CalibrationRecord& r) { return r.name == name; });
        EXPECT_NE(found, list.end()) << name;
        return *found;
    }

    TempFolders folders;
    ScriptedDialogs dialogs;
    FormRegistry registry{LayoutCatalog::builtIn()};
    DocumentForm* form = nullptr;
    FixtureMainWindow window;
    // Members are initialised in declaration order, so these references bind only after window has
    // been constructed.
    PageImages& pages = window.pages;
    RecordingPreview& view = window.view;
};

TEST_F(RasterTest, TheInkOfAFieldLiesInItsCalibratedBox)
{
    ASSERT_TRUE(render(RenderPreview));
    const std::string name = "ZMIENNA_ImieNazwisko_STR1_DATA_EDIT";
    ASSERT_FALSE(form->text(QString::fromStdString(name)).isEmpty())
        << "the sample texts fill the field";
    const CalibrationRecord& field = row(name);
    // The band from the box top down to where the dots start holds this field's text only.
    const int top =
        field.y2 -
        TextHeight(MakePageFont(QString::fromStdString(field.font_name), field.font_size,
                                {.bold = field.font_style_bold != 0})) -
        field.font_size / 4;
    const QImage page = RasterPage(pages[0]);
    // The band runs from top down to y2 - 14. For example, with y2 = 500, a text height of 16 and
    // font_size 12, top = 500 - 16 - 3 = 481, so the band covers rows 481 to 486. A negative first
    // column means no ink was found in the band.
    const auto [first, last] = InkColumns(page, top, field.y2 - 14);
    ASSERT_GE(first, 0) << "the field's text is drawn";
    EXPECT_GE(first, field.x1);
    EXPECT_LE(last, field.x2);
}

TEST_F(RasterTest, ThePrintRenderReplaysLikeThePreviewAtEqualScale)
{
    ASSERT_TRUE(render(RenderPreview));
    const QImage preview = view.pictures.at(1);
    // The pages are copied by value here because the print render below writes into the same
    // pages.
    const PageImages previewPages = pages;

    dialogs.answerMessage(Answer::Ok)
        .answerMessage(Answer::Ok);  // no emblem, no stamp in the data folder
    ASSERT_TRUE(render(RenderPrint));
    EXPECT_EQ(dialogs.requests().size(), 2u);
    // Composing the print's first page over an empty image must reproduce the picture the preview
    // recorded.
    EXPECT_EQ(ComposePreviewPicture(QImage(), pages[0]), preview);
    const double printScale = 2480.0 / PageImage::kWidth;  // A4 width at 300 dots per inch
    // Both page sets are rasterised at the same scale, so any difference comes from the pages
    // themselves.
    for (std::size_t n = 0; n < 2; ++n)
        EXPECT_EQ(RasterPage(pages[n], printScale), RasterPage(previewPages[n], printScale))
            << "page " << n + 1;
}

}  // namespace
