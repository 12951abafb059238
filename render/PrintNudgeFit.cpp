#include "render/PrintNudgeFit.h"

#include <algorithm>

namespace {

// How far from the place aimed at the search moves a page, in mm: across the largest sheet,
// A3's 420 mm, so that a page placed for other paper is brought back too.
constexpr int kFarthestMoveMm = 450;
// A page is made smaller by a fifth of it at the most: squeezed further it would come out a
// sliver of the blank it is printed on.
constexpr int kMostSizeChange = 5;

// The two edges of one direction, and the buttons that move them: `raise` and `lower` move
// both edges, `apart` and `together` move them away from and towards each other.
struct Axis {
    Edge first;
    Edge second;
    NudgeKind raise;     // first + 1, second + 1
    NudgeKind lower;     // first − 1, second − 1
    NudgeKind apart;     // first − 1, second + 1
    NudgeKind together;  // first + 1, second − 1
};

constexpr Axis kAcross{Edge::Left,      Edge::Right,          NudgeKind::Right,
                       NudgeKind::Left, NudgeKind::WidthPlus, NudgeKind::WidthMinus};
constexpr Axis kDown{Edge::Top,     Edge::Bottom,          NudgeKind::Down,
                     NudgeKind::Up, NudgeKind::HeightPlus, NudgeKind::HeightMinus};

// The presses that move the edges by `dFirst` and `dSecond` (of equal parity): those that
// raise the first edge before those that lower it, so that a guard on the first edge being
// 1 stops nothing on the way to a value above it.
std::vector<NudgePresses> PressesFor(const Axis& axis, int dFirst, int dSecond)
{
    const int move = (dFirst + dSecond) / 2;
    const int size = (dFirst - dSecond) / 2;
    std::vector<NudgePresses> presses;
    if (move > 0)
        presses.push_back({axis.raise, move});
    if (size > 0)
        presses.push_back({axis.together, size});
    if (move < 0)
        presses.push_back({axis.lower, -move});
    if (size < 0)
        presses.push_back({axis.apart, -size});
    return presses;
}

// The edges as the window leaves them after the presses.
MarginRect Pressed(int page, MarginRect rect, const std::vector<NudgePresses>& presses)
{
    for (const NudgePresses& p : presses)
        for (int i = 0; i < p.count; ++i)
            ApplyNudge(NudgeRuleOf(page, p.kind), rect);
    return rect;
}

// The move of the page's middle to the aim's between the two edges, half a millimetre
// rounded towards the page.
int AimedMove(const MarginRect& rect, const MarginRect& aim, Edge first, Edge second)
{
    return (EdgeOf(aim, first) + EdgeOf(aim, second) - EdgeOf(rect, first) - EdgeOf(rect, second)) /
           2;
}

struct AxisFix {
    std::vector<NudgePresses> presses;
    MarginRect result;
    int smallerMm = 0;  // how much narrower or shorter the page comes out
};

// The change of the axis' two edges that fits with the page's middle nearest to `aim`'s. A
// page keeps its size wherever a move fits it, so that its fields keep their places on the
// blank. Only when no place on the sheet fits it does it lose size, the fewest millimetres
// that fit (two a press, one at each edge, within a fifth of it). Then the place nearest to
// the aim, and of two as near the one with the most room left.
std::optional<AxisFix> FitAxis(int page, const MarginRect& rect, const MarginRect& aim,
                               const Axis& axis, const ClearanceMm& clearance, double wantedMm,
                               double toleranceMm)
{
    const Edge edges[2] = {axis.first, axis.second};
    const int aimed = AimedMove(rect, aim, axis.first, axis.second);
    // The page at its size where it is aimed: where its ink keeps there what it keeps of
    // the millimetre at each limit, it goes exactly there.
    MarginRect atAim = rect;
    EdgeOf(atAim, axis.first) += aimed;
    EdgeOf(atAim, axis.second) += aimed;
    double needed[2];
    bool crossed[2];
    for (int e = 0; e < 2; ++e) {
        const double there = clearance(atAim, edges[e]);
        crossed[e] = clearance(rect, edges[e]) <= -toleranceMm || there <= -toleranceMm;
        needed[e] = crossed[e] ? wantedMm : std::min(wantedMm, there);
    }
    if (!crossed[0] && !crossed[1] && aimed == 0)
        return AxisFix{{}, rect};

    const int size = EdgeOf(rect, axis.second) - EdgeOf(rect, axis.first);
    for (int smaller = 0; smaller * kMostSizeChange <= size && smaller < size; smaller += 2) {
        std::optional<AxisFix> found;
        double foundRoom = 0;
        for (int off = 0; off <= kFarthestMoveMm && !found; ++off) {
            for (int sign : {-1, 1}) {
                if (off == 0 && sign > 0)
                    continue;
                const int move = aimed + sign * off;
                const int d0 = move + smaller / 2;
                const int d1 = move - smaller / 2;
                MarginRect target = rect;
                EdgeOf(target, axis.first) += d0;
                EdgeOf(target, axis.second) += d1;
                const double room[2] = {clearance(target, edges[0]), clearance(target, edges[1])};
                if (room[0] < needed[0] || room[1] < needed[1])
                    continue;
                if (found && std::min(room[0], room[1]) <= foundRoom)
                    continue;
                std::vector<NudgePresses> presses = PressesFor(axis, d0, d1);
                if (Pressed(page, rect, presses) != target)
                    continue;  // a guard stops the buttons on the way
                foundRoom = std::min(room[0], room[1]);
                found = AxisFix{std::move(presses), target, smaller};
            }
        }
        if (found)
            return found;
    }
    return std::nullopt;
}

}  // namespace

bool StandsAtAim(const MarginRect& rect, const MarginRect& aim)
{
    return AimedMove(rect, aim, Edge::Left, Edge::Right) == 0 &&
           AimedMove(rect, aim, Edge::Top, Edge::Bottom) == 0;
}

std::optional<PlacementFix> FitWithNudges(int page, const MarginRect& rect, const MarginRect& aim,
                                          const ClearanceMm& clearance, double wantedMm,
                                          double toleranceMm)
{
    PlacementFix fix;
    fix.result = rect;
    for (const Axis* axis : {&kAcross, &kDown}) {
        const std::optional<AxisFix> moved =
            FitAxis(page, fix.result, aim, *axis, clearance, wantedMm, toleranceMm);
        if (!moved)
            return std::nullopt;
        if (moved->presses.empty())
            continue;
        fix.presses.insert(fix.presses.end(), moved->presses.begin(), moved->presses.end());
        fix.result = moved->result;
        (axis == &kAcross ? fix.across : fix.down) = true;
        (axis == &kAcross ? fix.narrowerMm : fix.shorterMm) = moved->smallerMm;
    }
    return fix;
}
