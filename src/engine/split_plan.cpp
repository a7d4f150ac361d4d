/*
 * Turns a file's length, its split mode and any pauses into a plan: ascending cut times and the
 * pieces between them. PlanSplit picks the method by the mode. The clock, pause and parts methods
 * give bare cuts, which PlanSplit trims to MaxCopySplitPoints and turns into untitled pieces. The
 * near-pause and given-time methods build their own pieces, carrying the clock's point or a given
 * cut's name. PlanSegmentOption then writes the cuts out as the converter's segment option.
 */
#include "engine/split_plan.h"

#include "engine/number_text.h"
#include "engine/piece_cuts.h"
#include "engine/split_length.h"

#include <algorithm>
#include <cmath>

namespace brisquel {

namespace {

// Times closer than this are one time: the converter's clock is no finer.
constexpr double SameTime = 0.001;

double middle(const Pause& pause)
{
    return (pause.start + pause.end) / 2;
}

// The pauses inside the file, at least `shortest` long, in order of their middles.
std::vector<Pause> usable(const std::vector<Pause>& pauses, double duration, double shortest)
{
    std::vector<Pause> kept;
    for (Pause pause : pauses) {
        // The loop works on copies, so clamping leaves the caller's pauses alone; a pause from
        // -0.5 to 0.2 becomes 0 to 0.2 and is dropped under a 0.3 limit.
        pause.start = std::max(0.0, pause.start);
        pause.end = std::min(duration, pause.end);
        // SameTime of slack keeps a pause the converter's clock rounded just short: 0.2995 s still
        // passes a 0.3 limit.
        if (pause.end - pause.start + SameTime >= shortest)
            kept.push_back(pause);
    }
    std::sort(kept.begin(), kept.end(), [](const Pause& a, const Pause& b) { return middle(a) < middle(b); });
    return kept;
}

// The middle of the longest pause whose middle lies within `window` of `target` and
// between `lowest` and `highest`; the nearer on a tie.
std::optional<double> nearestLongest(const std::vector<Pause>& pauses, double target, double window, double lowest,
                                     double highest)
{
    const Pause* best = nullptr;
    for (const Pause& pause : pauses) {
        const double at = middle(pause);
        if (std::abs(at - target) > window + 1e-9 || at < lowest - 1e-9 || at > highest + 1e-9)
            continue;
        const double length = pause.end - pause.start;
        if (!best) {
            best = &pause;
            continue;
        }
        const double bestLength = best->end - best->start;
        // A pause longer by more than 1e-9 wins; lengths within 1e-9 count as equal, and then only
        // a strictly nearer middle replaces the one found first.
        if (length > bestLength + 1e-9
            || (std::abs(length - bestLength) <= 1e-9 && std::abs(at - target) < std::abs(middle(*best) - target)))
            best = &pause;
    }
    return best ? std::optional<double>(middle(*best)) : std::nullopt;
}

SplitPlan nearPause(double duration, int split, const SplitMode& mode, const std::vector<Pause>& pauses, double minTail)
{
    SplitPlan plan;
    const std::vector<Pause> quiet = usable(pauses, duration, NearPauseMinSeconds);
    // Every piece but the last is at least half the interval or minTail, whichever is more: split
    // 30 with minTail 5 gives 15 s.
    const double shortest = std::max(split / 2.0, minTail);
    // One entry per piece; the first piece starts at 0, not at a cut, so it has no clock point and
    // nothing missed.
    std::vector<std::optional<double>> clock{std::nullopt};
    std::vector<bool> missed{false};
    double previous = 0;
    // Nothing may follow the last cut that is shorter than the shortest piece: where the
    // clock's point leaves less, the last piece takes up the rest.
    const double highest = duration - shortest;
    // Trace: duration 100, split 30, window 5, highest 85. Target 30 finds a pause centred at 32
    // and cuts there; target 62, counted from the actual cut, finds none and cuts at 62, marked
    // missed; target 92 passes 85, so the last piece runs from 62 to 100.
    while (plan.cuts.size() < MaxCopySplitPoints && previous + split <= highest + 1e-9) {
        const double target = previous + split;
        // The lowest bound keeps the piece before the cut at least shortest long; a negative
        // window counts as 0.
        const auto at = nearestLongest(quiet, target, std::max(0.0, mode.windowSeconds), previous + shortest, highest);
        plan.cuts.push_back(at.value_or(target));
        clock.push_back(target);
        missed.push_back(!at);
        previous = plan.cuts.back();
    }
    for (std::size_t i = 0; i < clock.size(); ++i) {
        const double start = i == 0 ? 0 : plan.cuts[i - 1];
        const double end = i < plan.cuts.size() ? plan.cuts[i] : duration;
        plan.pieces.push_back({start, end - start, {}, clock[i], missed[i], {}});
    }
    return plan;
}

SplitPlan atPauses(double duration, const SplitMode& mode, const std::vector<Pause>& pauses, double minTail)
{
    SplitPlan plan;
    // Trace with shortest 10 over 60 s and pause middles 5, 12, 25, 55: 5 is too near the start
    // and skipped, 12, 25 and 55 become cuts, then the 5 s tail removes 55, leaving 12 and 25.
    const double shortest = std::max(mode.minPieceSeconds, minTail);
    double previous = 0;
    for (const Pause& pause : usable(pauses, duration, std::max(mode.pauseSeconds, 0.0))) {
        // A short piece joins the next: its cut is left out.
        if (middle(pause) - previous + 1e-9 < shortest || plan.cuts.size() > MaxCopySplitPoints)
            continue;
        plan.cuts.push_back(middle(pause));
        previous = middle(pause);
    }
    // The last piece has no next one to join: it joins the one before.
    while (!plan.cuts.empty() && duration - plan.cuts.back() + 1e-9 < shortest)
        plan.cuts.pop_back();
    // PlanSplit trims these cuts to MaxCopySplitPoints and builds the pieces.
    return plan;
}

SplitPlan atTimes(double duration, const SplitMode& mode, double minTail)
{
    std::vector<GivenCut> given = mode.cuts;
    std::stable_sort(given.begin(), given.end(), [](const GivenCut& a, const GivenCut& b) { return a.at < b.at; });
    SplitPlan plan;
    // What names each piece: the first given cut at or after its start.
    std::vector<const GivenCut*> namers{nullptr};
    // A namer that has a title stays; none, or one without a title, gives way, so among cuts at
    // one time the first titled one names the piece.
    const auto name = [](const GivenCut*& namer, const GivenCut& cut) {
        if (namer == nullptr || namer->title.empty())
            namer = &cut;
    };
    for (const GivenCut& cut : given) {
        if (cut.at <= SameTime) {
            // A time at the start names the first piece.
            name(namers.front(), cut);
            continue;
        }
        // A cut within SameTime of the last kept one makes no piece of a few milliseconds; it only
        // offers its name.
        if (!plan.cuts.empty() && cut.at - plan.cuts.back() < SameTime) {
            name(namers.back(), cut);
            continue;
        }
        // Trace: duration 300, minTail 2, cuts at 0 Intro, 60 A, 60.0005 B, 299 C. Intro names the
        // first piece, 60 cuts, B leaves A's title, 299 passes 298 and is ignored: pieces 0 to 60
        // Intro and 60 to 300 A.
        if (cut.at > duration - minTail + 1e-6 || plan.cuts.size() > MaxCopySplitPoints) {
            plan.ignored.push_back(cut.at);
            continue;
        }
        plan.cuts.push_back(cut.at);
        namers.push_back(&cut);
    }
    for (std::size_t i = 0; i < namers.size(); ++i) {
        const double start = i == 0 ? 0 : plan.cuts[i - 1];
        const double end = i < plan.cuts.size() ? plan.cuts[i] : duration;
        PlannedPiece piece{start, end - start, std::string(), std::nullopt, false, {}};
        if (namers[i] != nullptr) {
            piece.title = namers[i]->title;
            piece.tags = namers[i]->tags;
            piece.number = namers[i]->number;
            piece.count = namers[i]->count;
        }
        plan.pieces.push_back(std::move(piece));
    }
    return plan;
}

SplitPlan parts(double duration, int count, double minTail)
{
    SplitPlan plan;
    // No part shorter than the least a piece may be.
    const double most = std::floor(duration / std::max(minTail, SameTime));
    const long long n = std::clamp<long long>(count, 1, static_cast<long long>(std::clamp(most, 1.0, MaxCopySplitPoints + 1.0)));
    for (long long i = 1; i < n; ++i)
        plan.cuts.push_back(duration * static_cast<double>(i) / static_cast<double>(n));
    return plan;
}

} // namespace

bool NeedsPauses(const SplitMode& mode)
{
    return mode.kind == SplitKind::NearPause || mode.kind == SplitKind::AtPauses;
}

SplitPlan PlanSplit(double durationSeconds, int splitSeconds, const SplitMode& mode, const std::vector<Pause>& pauses,
                    double minTail)
{
    const double duration = std::max(0.0, durationSeconds);
    SplitPlan plan;
    switch (mode.kind) {
    case SplitKind::Every:
        for (const int point : CutPoints(duration, splitSeconds, minTail))
            plan.cuts.push_back(point);
        break;
    case SplitKind::NearPause:
        // Without an interval there is no clock point to move, so the file stays whole.
        if (splitSeconds <= 0)
            break;
        return nearPause(duration, splitSeconds, mode, pauses, minTail);
    case SplitKind::AtPauses: plan = atPauses(duration, mode, pauses, minTail); break;
    case SplitKind::Parts: plan = parts(duration, mode.parts, minTail); break;
    case SplitKind::AtTimes:
    case SplitKind::CueSheet:
    case SplitKind::Chapters: return atTimes(duration, mode, minTail);
    }
    if (plan.cuts.size() > MaxCopySplitPoints)
        plan.cuts.resize(MaxCopySplitPoints);
    // n cuts give n + 1 pieces, the last ending at the duration.
    for (std::size_t i = 0; i <= plan.cuts.size(); ++i) {
        const double start = i == 0 ? 0 : plan.cuts[i - 1];
        const double end = i < plan.cuts.size() ? plan.cuts[i] : duration;
        plan.pieces.push_back({start, end - start, {}, std::nullopt, false, {}});
    }
    return plan;
}

std::string PlanSegmentOption(const std::vector<double>& cuts)
{
    if (cuts.empty())
        return SegmentOption(NoSplitSeconds);
    std::string option = " -f segment -segment_times ";
    for (std::size_t i = 0; i < cuts.size(); ++i)
        option += (i == 0 ? "" : ",") + FixedDecimal(cuts[i], 3);
    return option + " -reset_timestamps 1";
}

} // namespace brisquel
