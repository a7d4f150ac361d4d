#include "engine/piece_cuts.h"

#include "engine/split_length.h"

namespace brisquel {

std::vector<int> CopySplitPoints(double durationSeconds, int splitSeconds)
{
    std::vector<int> points;
    if (splitSeconds <= 0)
        return points;
    for (long long at = splitSeconds; at <= durationSeconds - MinTailSeconds && at <= NoSplitSeconds; at += splitSeconds) {
        if (points.size() == MaxCopySplitPoints + 1)
            break;
        points.push_back(static_cast<int>(at));
    }
    return points;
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
    const std::vector<int> points = CopySplitPoints(*durationSeconds, splitSeconds);
    const double next = static_cast<double>(splitSeconds) * static_cast<double>(points.size() + 1);
    if (next >= *durationSeconds + 1 || points.size() > MaxCopySplitPoints)
        return SegmentOption(splitSeconds);
    return points.empty() ? SegmentOption(NoSplitSeconds) : SegmentTimesOption(points);
}

} // namespace brisquel
