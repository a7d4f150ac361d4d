#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace brisquel {

// What a cut leaves after it at the least, by the stated length: a second, and a quarter more
// because a header states more than plays (an MP3's encoder delay and padding) and a cut
// lands on a packet, which may hold several frames.
inline constexpr double MinTailSeconds = 1.25;

// Where a file of `durationSeconds` is cut: every multiple of the split length that leaves at
// least MinTailSeconds after it, so the last piece takes up what a tail shorter than a second
// would have held. None when the split length is 0 or less, or the file no longer than it.
std::vector<int> CopySplitPoints(double durationSeconds, int splitSeconds);

// More cut points than this would make an argument longer than the system passes.
inline constexpr std::size_t MaxCopySplitPoints = 10000;

// " -f segment -segment_times " with the points, then " -reset_timestamps 1".
std::string SegmentTimesOption(const std::vector<int>& points);

// The segment option of a conversion: SegmentOption(splitSeconds), unless a multiple of the
// split length lies within a second of the end, either side (the encoder's last frame may
// reach past the input's length). Then the cut points, which leave that multiple out, so no
// piece shorter than a second is written. Unknown `durationSeconds`: SegmentOption.
std::string ConversionSegmentOption(int splitSeconds, std::optional<double> durationSeconds);

} // namespace brisquel
