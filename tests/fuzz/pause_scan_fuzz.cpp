// Any output of a pause-finding run, and any cut file: every pause read is a stretch of time
// from 0 on, and the plan made from them cuts inside the file in order.

#include "engine/cut_list.h"
#include "engine/pause_map.h"
#include "engine/split_plan.h"
#include "fuzz_support.h"

#include <cmath>

using namespace brisquel;

namespace {

// Each cut must be finite, above the one before it (the first above 0), and below `duration`. The
// plan must also hold exactly one more piece than it has cuts.
void checkPlan(const SplitPlan& plan, double duration)
{
    double previous = 0;
    for (const double cut : plan.cuts) {
        FuzzCheck(std::isfinite(cut) && cut > previous && cut < duration, "cuts lie inside the file, in order");
        previous = cut;
    }
    FuzzCheck(plan.pieces.size() == plan.cuts.size() + 1, "one piece more than cuts");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = FuzzText(data, size);
    const PauseScan scan = ReadPauseScan(text);
    for (const Pause& pause : scan.pauses)
        FuzzCheck(std::isfinite(pause.start) && std::isfinite(pause.end) && pause.start >= 0 && pause.start <= pause.end,
                  "a pause is a finite stretch from 0 on");
    if (scan.floorDb)
        FuzzCheck(!std::isnan(*scan.floorDb), "a floor is a level");

    // The duration is a whole number of hours from 0 to 6, picked by `size`; for example, size 10
    // gives 3 × 3600 = 10800 seconds. Odd sizes plan near pauses and even sizes plan at pauses,
    // with a window of 0 to 299 seconds.
    const double duration = 3600.0 * static_cast<double>(size % 7);
    SplitMode mode;
    mode.kind = size % 2 ? SplitKind::NearPause : SplitKind::AtPauses;
    mode.windowSeconds = static_cast<double>(size % 300);
    // The bound has 1e-9 added, so a cut exactly at the duration still fails the check `cut <
    // duration`. The second argument runs from 1 to 900 and is never 0.
    checkPlan(PlanSplit(duration, 1 + static_cast<int>(size % 900), mode, scan.pauses, 1.0), std::max(duration, 0.0) + 1e-9);

    // The same text is read again as a cut file, and its times alone, with no pauses, drive a plan
    // at given times.
    const CutListResult cuts = ParseCutFile(text);
    mode.kind = SplitKind::AtTimes;
    mode.cuts = cuts.cuts;
    for (const GivenCut& cut : cuts.cuts)
        FuzzCheck(std::isfinite(cut.at) && cut.at >= 0, "a given time is a time");
    checkPlan(PlanSplit(duration, 30, mode, {}, 1.0), duration + 1e-9);
    return 0;
}
