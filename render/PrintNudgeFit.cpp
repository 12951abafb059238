#include "render/PrintNudgeFit.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace {

// How far the search moves an edge, in mm: across the largest sheet, A3's 420 mm, so that
// a page placed for other paper is brought back too.
constexpr int kFarthestMoveMm = 450;
// A fix changes the page's width or height by a fifth of it at the most: squeezed further,
// a page far off its sheet would come out a sliver; it is moved instead.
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

struct AxisFix {
    std::vector<NudgePresses> presses;
    MarginRect result;
};

// The least change of the axis' two edges that fits, the page's size kept within a fifth:
// the fewest millimetres moved in all, then the least move of an edge whose limit the ink
// did not cross, then the fewest presses, then the most room left.
std::optional<AxisFix> FitAxis(int page, const MarginRect& rect, const Axis& axis,
                               const ClearanceMm& clearance, double wantedMm, double toleranceMm)
{
    const Edge edges[2] = {axis.first, axis.second};
    double needed[2];
    bool crossed[2];
    for (int e = 0; e < 2; ++e) {
        const double before = clearance(rect, edges[e]);
        crossed[e] = before <= -toleranceMm;
        needed[e] = crossed[e] ? wantedMm : std::min(wantedMm, before);
    }
    if (!crossed[0] && !crossed[1])
        return AxisFix{{}, rect};

    const int size = EdgeOf(rect, axis.second) - EdgeOf(rect, axis.first);
    // By the millimetres moved in all, fewest first: the first total with a fit holds the
    // best one. Every button moves both edges by one, so the total is even.
    using Score = std::tuple<int, int, double>;
    std::optional<Score> best;
    std::optional<AxisFix> found;
    for (int total = 0; total <= 2 * kFarthestMoveMm && !found; total += 2) {
        for (int d0 = -std::min(total, kFarthestMoveMm); d0 <= std::min(total, kFarthestMoveMm);
             ++d0) {
            const int rest = total - std::abs(d0);
            if (rest > kFarthestMoveMm)
                continue;
            // The second edge moves the rest up or down: once when there is none.
            for (int d1 = rest; d1 >= -rest; d1 -= std::max(2 * rest, 1)) {
                if (std::abs(d0 - d1) * kMostSizeChange > size)
                    continue;
                MarginRect target = rect;
                EdgeOf(target, axis.first) += d0;
                EdgeOf(target, axis.second) += d1;
                if (EdgeOf(target, axis.second) <= EdgeOf(target, axis.first))
                    continue;
                const double room[2] = {clearance(target, edges[0]), clearance(target, edges[1])};
                if (room[0] < needed[0] || room[1] < needed[1])
                    continue;
                const Score score{(crossed[0] ? 0 : std::abs(d0)) + (crossed[1] ? 0 : std::abs(d1)),
                                  std::max(std::abs(d0), std::abs(d1)),
                                  -std::min(room[0], room[1])};
                if (best && !(score < *best))
                    continue;
                std::vector<NudgePresses> presses = PressesFor(axis, d0, d1);
                if (Pressed(page, rect, presses) != target)
                    continue;  // a guard stops the buttons on the way
                best = score;
                found = AxisFix{std::move(presses), target};
            }
        }
    }
    return found;
}

}  // namespace

std::optional<PlacementFix> FitWithNudges(int page, const MarginRect& rect,
                                          const ClearanceMm& clearance, double wantedMm,
                                          double toleranceMm)
{
    PlacementFix fix;
    fix.result = rect;
    for (const Axis* axis : {&kAcross, &kDown}) {
        const std::optional<AxisFix> moved =
            FitAxis(page, fix.result, *axis, clearance, wantedMm, toleranceMm);
        if (!moved)
            return std::nullopt;
        if (moved->presses.empty())
            continue;
        fix.presses.insert(fix.presses.end(), moved->presses.begin(), moved->presses.end());
        fix.result = moved->result;
        (axis == &kAcross ? fix.across : fix.down) = true;
    }
    return fix;
}
