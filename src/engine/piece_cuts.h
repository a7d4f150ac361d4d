#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace brisquel {

// What a cut leaves after it at the least: a second of what the input plays.
inline constexpr double MinTailSeconds = 1.0;
// A copy's piece starts at the first packet after the cut, which may hold several frames, and
// the decoder drops its own delay at an MP3 piece's start: a copy keeps this much more.
inline constexpr double CopyTailSlack = 0.25;

// Where a file that plays for `durationSeconds` is cut: every multiple of the split length
// that leaves at least `minTail` after it, so the last piece takes up what a shorter tail
// would have held. None when the split length is 0 or less, or the file no longer than it.
std::vector<int> CutPoints(double durationSeconds, int splitSeconds, double minTail);

// The cut points of a stream copy: CutPoints with MinTailSeconds + CopyTailSlack.
std::vector<int> CopySplitPoints(double durationSeconds, int splitSeconds);

// More cut points than this would make an argument longer than the system passes.
inline constexpr std::size_t MaxCopySplitPoints = 10000;

// " -f segment -segment_times " with the points, then " -reset_timestamps 1".
std::string SegmentTimesOption(const std::vector<int>& points);

// The segment option of a conversion of an input that plays for `durationSeconds`:
// SegmentOption(splitSeconds), unless a multiple of the split length lies within a second of
// the end, either side (the encoder's last frame may reach past the input's length). Then
// the cut points, which leave that multiple out, so no piece shorter than a second is
// written. Unknown `durationSeconds`: SegmentOption.
std::string ConversionSegmentOption(int splitSeconds, std::optional<double> durationSeconds);

} // namespace brisquel
