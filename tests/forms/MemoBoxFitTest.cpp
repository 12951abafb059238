// A memo's screen font lets its line limit of lines show without scrolling in its box, even
// where the box is tight to the pixel: box heights step by less than a pixel, so every height
// a box can have is met, and a fit one pixel too generous scrolls in some of them.
#include "forms/FieldFitting.h"
#include "platform/Memo.h"
#include "tests/forms/FormsTestSupport.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

// Every line in view with the first still at the top: the end of the last line (an empty
// line after a final line break is none) seen without scrolling, and no vertical bar.
bool showsEveryLine(Memo& memo)
{
    QCoreApplication::processEvents();
    QTextBlock last = memo.document()->lastBlock();
    if (last.length() <= 1 && last.previous().isValid())
        last = last.previous();
    QTextCursor end(last);
    end.movePosition(QTextCursor::EndOfBlock);
    memo.setTextCursor(end);
    return memo.verticalScrollBar()->value() == 0 &&
           memo.cursorRect().bottom() <= memo.viewport()->height() &&
           !memo.verticalScrollBar()->isVisible();
}

struct MemoBox {
    int lineLimit;
    bool wrap;
};

}  // namespace

TEST(MemoBoxFit, EveryLineShowsInEveryBoxHeight)
{
    EnsureApplication();
    int cases = 0;
    for (const MemoBox& memoBox : {MemoBox{1, false}, MemoBox{2, false}, MemoBox{3, true},
                                   MemoBox{5, false}, MemoBox{4, true}}) {
        LayoutComponent c;
        c.kind = ComponentKind::Memo;
        c.name = QStringLiteral("ZMIENNA_Uwagi_STR1_DATA_MEMO");
        c.lineLimit = memoBox.lineLimit;
        c.wrap = memoBox.wrap;
        // A printed font far larger than any box below holds, so the fit always picks a size.
        c.font.size = 40;
        QStringList lines;
        for (int i = 0; i < c.lineLimit; ++i)
            lines << QStringLiteral("Ągję %1").arg(i + 1);
        // Box heights from 14 to 40 pixels a line, in page units (1.25 to a pixel).
        for (int height = 18 * c.lineLimit; height <= 50 * c.lineLimit; ++height) {
            c.rect = {100, 100, 700, 100 + height};
            SCOPED_TRACE("lines " + std::to_string(c.lineLimit) + ", height " +
                         std::to_string(height) + " units");
            const ScreenFit fit = FitOnScreen(c);
            Memo memo;
            ApplyScreenFit(&memo, fit, ScreenRect(c, {&c}, fit));
            memo.setPlainText(lines.join('\n'));
            memo.show();
            const int px = fit.font.pixelSize();
            EXPECT_TRUE(showsEveryLine(memo)) << "font " << px << " px, box " << memo.height();
            ++cases;
        }
    }
    EXPECT_GT(cases, 400);
}
