#pragma once

#include "input/given_cut.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brisquel {

// How a file is cut into pieces. CueSheet: at the given cuts of the file's queue entry.
enum class SplitKind { Every, NearPause, AtPauses, Parts, AtTimes, CueSheet, Chapters };

// The shortest pause a cut near the clock's point may take: the pause between two sentences.
inline constexpr double NearPauseMinSeconds = 0.3;

struct SplitMode
{
    SplitKind kind = SplitKind::Every;
    double windowSeconds = 0;   // NearPause: how far from the clock's point a cut may move
    double pauseSeconds = 2.0;  // AtPauses: the shortest pause cut at
    double pauseLevelDb = -40;  // both pause modes: what counts as quiet
    double minPieceSeconds = 10; // AtPauses: a shorter piece joins the next
    int parts = 0;              // Parts
    std::vector<GivenCut> cuts; // AtTimes, as given; Chapters, the input's marks
    // Where pause maps are kept between runs; empty: in the scratch area that holds the
    // batch's scratch folder.
    std::string pauseCacheFolder;
    // Each file's plan is made and nothing converted.
    bool planOnly = false;
};

// Whether the mode needs the file's pauses.
bool NeedsPauses(const SplitMode& mode);

// A stretch the converter found quiet, in seconds from the start.
struct Pause
{
    double start = 0;
    double end = 0;
};

struct PlannedPiece
{
    double start = 0;
    double length = 0;
    std::string title;
    // Pause modes: where the clock would have put the cut that starts this piece, and
    // whether no pause was found near it (the cut stayed there).
    std::optional<double> clockAt;
    bool noPause = false;
    PieceTags tags = {};
    // The track number and count a cue sheet gives the piece; 0: none.
    int number = 0;
    int count = 0;
};

struct SplitPlan
{
    std::vector<double> cuts; // ascending, each inside (0, duration)
    std::vector<PlannedPiece> pieces;
    // Given cuts left out: past the end, or too near it to leave a piece.
    std::vector<double> ignored;
};

// The cuts of a file that plays for `durationSeconds`. Every: the clock mode's CutPoints,
// leaving `minTail` at the least after the last cut. The pause modes take the pauses found
// at the mode's level (any order, any overlap).
SplitPlan PlanSplit(double durationSeconds, int splitSeconds, const SplitMode& mode, const std::vector<Pause>& pauses,
                    double minTail);

// The segment option that cuts at the plan's points: " -f segment -segment_times ", the
// points to the millisecond, " -reset_timestamps 1"; no cut without points.
std::string PlanSegmentOption(const std::vector<double>& cuts);

} // namespace brisquel
