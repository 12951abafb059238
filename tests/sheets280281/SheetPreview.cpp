/*
 * Prepares the factory files and the calibration for the sheet tests, and reads what a form page
 * prints in the main window's preview. PreviewRuns finds the tree label for the page's form class
 * and renders that label's type and page count through a new fixture window. It returns the text
 * runs of the first page, so the calibration must already be installed.
 */
#include "tests/sheets280281/SheetPreview.h"

#include "main/DocumentFormSource.h"
#include "render/Catalogue.h"
#include "render/RenderPages.h"
#include "tests/render/RenderFixtures.h"
#include "tests/support/TempFolders.h"

#include <filesystem>

#include <gtest/gtest.h>

void InstallFactoryCalibration(const TempFolders& folders)
{
    folders.copyFactoryFiles();
    std::filesystem::copy_file(folders.programFile("vlm_kalibracja.sqset"),
                               folders.dataFile("vlm_kalibracja.sqset"));
}

std::vector<TextRun> PreviewRuns(const DocumentForm& page)
{
    const std::string formClass = page.className().toStdString();
    for (const DocumentLabel& label : DocumentLabels()) {
        if (label.formClass != formClass)
            continue;
        FixtureMainWindow host;
        RenderContext context = host.context();
        const DocumentFormSource source(page);
        EXPECT_TRUE(RenderPages(context, source, RenderPreview, label.type, label.pages,
                                label.defaultA4Portrait, label.defaultA4Portrait));
        return TextRuns(host.pages[0]);
    }
    // When no label shows the class, the test fails and the caller gets no runs at all.
    ADD_FAILURE() << "no tree label shows " << formClass;
    return {};
}
