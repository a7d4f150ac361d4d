// The window's bar: its width in twips and the caption over it.
#include "ui/bar_progress.h"

#include "engine/number_text.h"
#include "engine/progress.h"
#include "text/core_text.h"

#include <algorithm>

namespace brisquel {

ProgressView ProgressForTime(int seconds, int totalSeconds)
{
    // This guard also keeps the division below from dividing by zero.
    if (totalSeconds == 0)
        return {FullBarWidth, "100%"};
    // Example: 30 of 120 seconds is a share of 0.25, and 5415 × 0.25 = 1353.75 gives a bar of
    // about 1354 twips.
    return ProgressForFraction(static_cast<double>(std::max(seconds, 0)) / totalSeconds);
}

ProgressView ProgressForFraction(double fraction)
{
    // Negative shares clamp to 0. The percent is rounded again after scaling, so a ratio just
    // under 1 that rounds to 100 shows a full bar.
    const double ratio = std::max(0.0, RoundSignificant(fraction));
    const double percent = RoundSignificant(100 * ratio);
    if (percent >= 100)
        return {FullBarWidth, "100%"};
    return {static_cast<int>(RoundHalfEven(FullBarWidth * ratio)), PercentCaption(percent)};
}

std::string PercentCaption(double percent)
{
    // The caption is cut, not rounded, to four characters: a value written as "12.345" becomes
    // "12.3%".
    return PlainDecimal(percent).substr(0, 4) + "%";
}

std::optional<ProgressView> ConversionProgress(std::string_view chunk, int& totalSeconds, bool cutterOn,
                                               int cutLengthSeconds)
{
    const auto fraction = ConversionFraction(chunk, totalSeconds, cutterOn, cutLengthSeconds);
    if (!fraction)
        return std::nullopt;
    return ProgressForFraction(*fraction);
}

int AnimationStep(int width)
{
    // Once the bar reaches AnimationRestartWidth it starts over from 1, so 5315 steps to 101;
    // below that width each tick adds 100.
    return (width >= AnimationRestartWidth ? 1 : width) + AnimationStepWidth;
}

std::string DoneCaption(int failedCount, int warnedCount)
{
    // A failure count takes precedence over warnings in the caption.
    if (failedCount > 0)
        return FillIn(CoreText("FailureReport", "Done, %1 failed."), {std::to_string(failedCount)});
    return warnedCount == 0
        ? CoreText("FailureReport", "Done.")
        : FillIn(CoreText("FailureReport", "Done, %1 with warnings."), {std::to_string(warnedCount)});
}

} // namespace brisquel
