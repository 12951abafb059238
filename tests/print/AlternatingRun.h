#pragma once
// A school's own margin sets for A4 portrait and A3 landscape paper, stored after the
// factory sets, and a run of documents that alternates between the two papers.

#include "store/Records.h"

inline const MarginSet kSchoolA4{
    "P4 A4 nierowne",
    {{{14, 9, 199, 280}, {11, 8, 198, 287}, {11, 8, 198, 287}, {11, 8, 198, 287}}},
    1,
    1};
inline const MarginSet kSchoolA3{
    "P4 A3 nierowne",
    {{{16, 11, 204, 289}, {224, 10, 414, 288}, {15, 9, 203, 287}, {224, 10, 414, 288}}},
    0,
    0};

// ART-II/205/3 is two pages on A4 portrait, ART-II/204/3 and ART-II/201/3 three pages on
// A3 landscape; each step names the school's set for its paper.
struct AlternatingStep {
    const char* document;
    int pageCount;
    bool a4Portrait;
    const MarginSet& schoolSet;
};

inline const AlternatingStep kAlternatingRun[] = {
    {"ART-II/205/3", 2, true, kSchoolA4}, {"ART-II/204/3", 3, false, kSchoolA3},
    {"ART-II/205/3", 2, true, kSchoolA4}, {"ART-II/201/3", 3, false, kSchoolA3},
    {"ART-II/205/3", 2, true, kSchoolA4},
};
