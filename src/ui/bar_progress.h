#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brisquel {

// Widths of the bar imgPB, in twips.
inline constexpr int FullBarWidth = 5415;
inline constexpr int AnimationRestartWidth = 5315;
inline constexpr int AnimationStepWidth = 100;

struct ProgressView
{
    int width = 0;       // twips
    std::string caption; // lblPB
    bool operator==(const ProgressView&) const = default;
};

// The bar and caption for `seconds` of `totalSeconds`; a total of 0 (duration unknown)
// shows a full bar and "100%". A negative time counts as 0.
ProgressView ProgressForTime(int seconds, int totalSeconds);

// The bar and caption for a share done; from 1 on, a full bar and "100%".
ProgressView ProgressForFraction(double fraction);

// The first four characters of `percent` in plain decimal notation, then "%".
std::string PercentCaption(double percent);

// The display for one chunk of a conversion's output (see ConversionFraction), or nothing
// when the chunk has no "time=" and the display keeps what it shows.
std::optional<ProgressView> ConversionProgress(std::string_view chunk, int& totalSeconds, bool cutterOn,
                                               int cutLengthSeconds);

// The caption at the end of a batch: "Done." when nothing failed, "Done, N failed." when
// something did, otherwise "Done, N with warnings." when files were converted with a warning.
std::string DoneCaption(int failedCount, int warnedCount = 0);

// The bar width after one tick of the preparing animation.
int AnimationStep(int width);

} // namespace brisquel
