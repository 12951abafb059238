#pragma once
// The presses of one page's nudge buttons that move its placement where its ink fits: a move
// that keeps the page's size, or where the printable area leaves no room for that size, the
// least loss of size, as near as it fits to a place aimed at, as the buttons can make them,
// guards and all.

#include "render/PrintNudges.h"
#include "store/Records.h"

#include <functional>
#include <optional>
#include <vector>

// One of a page's nudge buttons pressed `count` times in a row.
struct NudgePresses {
    NudgeKind kind;
    int count;
    bool operator==(const NudgePresses&) const = default;
};

struct PlacementFix {
    std::vector<NudgePresses> presses;  // in the order to press them
    MarginRect result;                  // the page's edges afterwards, as its edits show them
    bool across = false;                // its left and right edges change
    bool down = false;                  // its top and bottom edges change
    int narrowerMm = 0;                 // how much narrower the page comes out
    int shorterMm = 0;                  // how much shorter
};

// How far, in mm, the page's ink lies inside the printable limit at `edge` of the sheet with
// the page placed at `rect` (negative: past it).
using ClearanceMm = std::function<double(const MarginRect& rect, Edge edge)>;

// The presses of page `page`'s buttons that bring it to `aim` at its size, and its ink
// `wantedMm` inside every limit it reaches `toleranceMm` or more past, there or at `rect`,
// keeping it as far inside each other limit as it is at the aim (or `wantedMm`, the
// nearer): of the places that keep the page's width and height, the one whose middle lies
// nearest to `aim`'s, or where none fits, the least loss of width or height that fits and
// then the place nearest to the aim. `aim` is `rect` itself for the least move; a direction
// in which the page stands at its aim and crosses no limit keeps its edges. None when the
// buttons cannot without making the page smaller by more than a fifth.
std::optional<PlacementFix> FitWithNudges(int page, const MarginRect& rect, const MarginRect& aim,
                                          const ClearanceMm& clearance, double wantedMm,
                                          double toleranceMm);

// Whether the page's middle lies where `aim`'s does, as near as the buttons' millimetres can
// bring it: the presses aimed there would not move it.
bool StandsAtAim(const MarginRect& rect, const MarginRect& aim);
