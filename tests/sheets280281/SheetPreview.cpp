#include "tests/sheets280281/SheetPreview.h"

#include "main/DocumentFormSource.h"
#include "render/Catalogue.h"
#include "render/RenderPages.h"
#include "tests/render/RenderFixtures.h"

#include <gtest/gtest.h>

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
    ADD_FAILURE() << "no tree label shows " << formClass;
    return {};
}
