/*
 * Finds ending fields (narrow stored edits or combos placed just after a printed word on the same
 * line) and moves each so it starts where that word's text ends. A printed label just after the
 * field, the follower, is moved past the widest text the ending can hold. FindEndings gives
 * word/ending/follower index triples sorted by page, top and left. PlaceEndings walks them in that
 * order, measuring text through the width callback, and edits the components in place.
 */
#include "forms/Endings.h"

#include "forms/PrintedComponents.h"

#include <algorithm>
#include <cmath>

namespace {

// Every text an ending field is given: the sex endings and the joined letters.
const QString kEndingTexts[] = {QStringLiteral("a"), QStringLiteral("y"), QStringLiteral("e"),
                                QStringLiteral("ę")};

bool IsPrintedLabel(const LayoutComponent& c)
{
    return c.kind == ComponentKind::Label && IsPrintedComponent(c);
}

// Only fields whose box is at most kEndingMaxWidth wide count as endings.
bool IsEndingField(const LayoutComponent& c)
{
    return (c.kind == ComponentKind::Edit || c.kind == ComponentKind::Combo) && c.isStored() &&
           c.rect.width() <= kEndingMaxWidth;
}

// Same line means the same page and exactly the same top and bottom.
bool SameLine(const LayoutComponent& a, const LayoutComponent& b)
{
    return a.page == b.page && a.rect.y1 == b.rect.y1 && a.rect.y2 == b.rect.y2;
}

// The printed label on the field's line whose distance `gap(label)` lies in [0, reach] and is
// the smallest; -1 for none.
template <typename Gap>
int NearestLabel(const QList<LayoutComponent>& components, const LayoutComponent& field, int reach,
                 Gap gap)
{
    // A negative gap means the label lies on the wrong side and is skipped. The reach is
    // inclusive. On equal distances the strict < keeps the earlier index.
    int found = -1;
    for (int i = 0; i < components.size(); ++i) {
        const LayoutComponent& label = components[i];
        const int distance = gap(label);
        if (IsPrintedLabel(label) && SameLine(label, field) && distance >= 0 && distance <= reach &&
            (found < 0 || distance < gap(components[found])))
            found = i;
    }
    return found;
}

// Moves the box and its dots together, so the dots stay under the text.
void Shift(LayoutComponent& c, int dx)
{
    c.rect.x1 += dx;
    c.rect.x2 += dx;
    if (c.dots) {
        c.dots->x1 += dx;
        c.dots->x2 += dx;
    }
}

}  // namespace

// A field with no word within kEndingReach before it is no ending. The follower is optional and is
// -1 when absent.
std::vector<EndingPair> FindEndings(const QList<LayoutComponent>& components)
{
    std::vector<EndingPair> pairs;
    for (int e = 0; e < components.size(); ++e) {
        const LayoutComponent& ending = components[e];
        if (!IsEndingField(ending))
            continue;
        const int word =
            NearestLabel(components, ending, kEndingReach,
                         [&](const LayoutComponent& l) { return ending.rect.x1 - l.rect.x2; });
        if (word < 0)
            continue;
        const int follower =
            NearestLabel(components, ending, kFollowerReach,
                         [&](const LayoutComponent& l) { return l.rect.x1 - ending.rect.x2; });
        pairs.push_back({word, e, follower});
    }
    // Sorted so that a follower which is also the next ending's word is moved before that ending
    // is placed against it.
    std::ranges::sort(pairs, [&](const EndingPair& a, const EndingPair& b) {
        const PageRect& ra = components[a.ending].rect;
        const PageRect& rb = components[b.ending].rect;
        return std::tuple(components[a.ending].page, ra.y1, ra.x1) <
               std::tuple(components[b.ending].page, rb.y1, rb.x1);
    });
    return pairs;
}

// Center with left 10, right 50 and advance 20 gives 20; alignments other than Right and Center
// start at left.
double TextStart(TextAlign align, double left, double right, double advance)
{
    switch (align) {
    case TextAlign::Right:
        return right - advance;
    case TextAlign::Center:
        return (left + right - advance) / 2;
    default:
        return left;
    }
}

double TextEnd(TextAlign align, double left, double right, double advance)
{
    return TextStart(align, left, right, advance) + advance;
}

// Each ending's x1 moves to the rounded end of its word's text. A left-aligned word at x1 = 100
// with width 37.4 puts the ending at 137 and clips the word's box to 138. The follower's text then
// starts at the ending's x1 plus the widest ending plus a space, whatever its alignment. With
// EndBeforeFollower the ending's box also shrinks to the widest ending.
void PlaceEndings(QList<LayoutComponent>& components, const TextWidthIn& width, EndingBoxes boxes)
{
    // In order along each line: a follower may be the next ending's word.
    for (const EndingPair& pair : FindEndings(components)) {
        LayoutComponent& word = components[pair.word];
        LayoutComponent& ending = components[pair.ending];
        const double wordEnd =
            TextEnd(word.font.align, word.rect.x1, word.rect.x2, width(word, word.caption));
        Shift(ending, static_cast<int>(std::lround(wordEnd)) - ending.rect.x1);
        // A left-aligned word's box ends with its text, no longer reaching over the field.
        if (word.font.align == TextAlign::Left)
            word.rect.x2 = std::min(word.rect.x2, static_cast<int>(std::ceil(wordEnd)));
        if (pair.follower < 0)
            continue;
        double widest = 0;
        for (const QString& text : kEndingTexts)
            widest = std::max(widest, width(ending, text));
        LayoutComponent& follower = components[pair.follower];
        const double start = ending.rect.x1 + widest + width(follower, QStringLiteral(" "));
        const double now = TextStart(follower.font.align, follower.rect.x1, follower.rect.x2,
                                     width(follower, follower.caption));
        Shift(follower, static_cast<int>(std::lround(start - now)));
        if (boxes == EndingBoxes::EndBeforeFollower)
            ending.rect.x2 =
                std::min(ending.rect.x2, ending.rect.x1 + static_cast<int>(std::ceil(widest)));
    }
}
