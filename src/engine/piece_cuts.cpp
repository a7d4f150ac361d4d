/*
 * Turns a file's length and the split length into the points where it is cut, and into the
 * converter's segment option for a conversion.
 */
#include "engine/piece_cuts.h"

#include "engine/split_length.h"

namespace brisquel {

std::vector<int> CutPoints(double durationSeconds, int splitSeconds, double minTail)
{
    std::vector<int> points;
    if (splitSeconds <= 0)
        return points;
    // A tail of exactly the least stays a piece, whatever the rounding made of it.
    const double last = durationSeconds - minTail + 1e-6;
    for (long long at = splitSeconds; at <= last && at <= NoSplitSeconds; at += splitSeconds) {
        if (points.size() == MaxCopySplitPoints + 1)
            break;
        points.push_back(static_cast<int>(at));
    }
    return points;
}

std::vector<int> CopySplitPoints(double durationSeconds, int splitSeconds)
{
    return CutPoints(durationSeconds, splitSeconds, MinTailSeconds + CopyTailSlack);
}

std::string SegmentTimesOption(const std::vector<int>& points)
{
    std::string option = " -f segment -segment_times ";
    for (const int point : points)
        option += std::to_string(point) + (point == points.back() ? "" : ",");
    return option + " -reset_timestamps 1";
}

std::string ConversionSegmentOption(int splitSeconds, std::optional<double> durationSeconds)
{
    if (!durationSeconds || splitSeconds <= 0)
        return SegmentOption(splitSeconds);
    const std::vector<int> points = CutPoints(*durationSeconds, splitSeconds, MinTailSeconds);
    // The first multiple left out. For 120.5 s at 60 the points are {60} and next is 120, within a
    // second of the end, so the times are given. For 125.4 s next is 180, past the end plus a
    // second, so plain SegmentOption is used. With no points, the whole file is one piece.
    const double next = static_cast<double>(splitSeconds) * static_cast<double>(points.size() + 1);
    if (next >= *durationSeconds + MinTailSeconds || points.size() > MaxCopySplitPoints)
        return SegmentOption(splitSeconds);
    return points.empty() ? SegmentOption(NoSplitSeconds) : SegmentTimesOption(points);
}

} // namespace brisquel
