#include "engine/short_conversion.h"

#include "engine/converter_output.h"
#include "engine/input_duration.h"
#include "text/core_text.h"

#include <cstdio>

namespace brisquel {

namespace {

std::optional<double> FirstValue(std::string_view outputs, std::string_view marker)
{
    const MarkerScan scan = ScanMarker(outputs, marker);
    return scan.found ? ReadTimeSeconds(scan.collected) : std::nullopt;
}

std::string OneDecimal(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

} // namespace

std::string ShortConversionWarning(std::string_view conversionOutputs)
{
    const auto duration = FirstValue(conversionOutputs, DurationMarker);
    // A length guessed from the bitrate says nothing of how much of the input there is.
    if (!duration || *duration <= 0 || DurationIsEstimate(conversionOutputs))
        return {};
    // The last progress line tells how far the converter got.
    const auto reached = LastProgressSeconds(conversionOutputs);
    if (!reached || *reached >= ShortConversionShare * *duration)
        return {};
    return FillIn(CoreText("ShortConversion", "only %1 s of %2 s could be read"),
                  {OneDecimal(*reached), OneDecimal(*duration)});
}

} // namespace brisquel
