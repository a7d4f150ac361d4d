// Progress from any chunk of output and any duration: the bar stays inside its frame and
// the caption is a percentage between 0 and 100.

#include "engine/number_text.h"
#include "ui/bar_progress.h"
#include "fuzz_support.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace brisquel;

namespace {

// Reads a `Value` from the front of `bytes` and drops those bytes. When too few bytes remain, it
// gives a zeroed value and leaves `bytes` untouched, so a short input still runs; for example,
// with 3 bytes left, `Take<int>` gives 0.
template <typename Value>
Value Take(std::string_view& bytes)
{
    Value value{};
    if (bytes.size() >= sizeof value) {
        std::memcpy(&value, bytes.data(), sizeof value);
        bytes.remove_prefix(sizeof value);
    }
    return value;
}

// The caption is 2 to 5 characters ending in `%`. Its number holds only digits and dots, so a
// minus sign fails the check, and its value is at most `atMost`.
void CheckCaption(const std::string& caption, double atMost)
{
    FuzzCheck(caption.size() >= 2 && caption.size() <= 5 && caption.back() == '%', "up to four characters and %");
    const std::string number = caption.substr(0, caption.size() - 1);
    FuzzCheck(number.find_first_not_of("0123456789.") == std::string::npos, "a plain number, never negative");
    FuzzCheck(std::strtod(number.c_str(), nullptr) <= atMost, "the caption never shows more than the percentage");
}

void CheckView(const ProgressView& view)
{
    FuzzCheck(view.width >= 0 && view.width <= FullBarWidth, "the bar stays inside its frame");
    CheckCaption(view.caption, 100);
    if (view.caption == "100%")
        FuzzCheck(view.width == FullBarWidth, "100% fills the bar");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes = FuzzText(data, size);
    // The input is laid out as one flag byte, then two ints, then the output chunk. Bit 0 turns
    // the cutter on, and bit 1 makes `total` a known duration.
    const auto flags = Take<std::uint8_t>(bytes);
    const auto total = Take<int>(bytes);
    const auto cutLength = Take<int>(bytes);
    const bool cutterOn = flags & 1;

    // A zero duration lets `ConversionProgress` fill it in. With the cutter on, it must then
    // become `cutLength`, while a nonzero duration must stay as it was.
    int totalSeconds = flags & 2 ? total : 0;
    const int before = totalSeconds;
    if (const auto view = ConversionProgress(bytes, totalSeconds, cutterOn, cutLength))
        CheckView(*view);
    if (before != 0)
        FuzzCheck(totalSeconds == before, "a known duration is kept");
    else if (cutterOn)
        FuzzCheck(totalSeconds == cutLength, "the cut length is the duration when the cutter is on");

    CheckView(ProgressForTime(total, cutLength));

    // Any percentage below 100 that a run can show.
    const double percent = std::abs(std::fmod(Take<double>(bytes), 100.0));
    if (std::isfinite(percent))
        CheckCaption(PercentCaption(percent), RoundSignificant(percent));
    return 0;
}
