#pragma once

#include <optional>
#include <string_view>

namespace brisquel {

// Whether the converter only guessed the input's length from its bitrate (an MP3 without a
// length header, raw AAC, AC3 or AMR): with a variable bitrate the guess can be off by half.
bool DurationIsEstimate(std::string_view outputs);

// Whether the probe's length cannot place the cuts, so the input is to be read out in full
// first: a length guessed from the bitrate, or a FLAC stream whose header states none (one
// written where it could not go back to fill it in).
bool DurationNeedsMeasuring(std::string_view probeOutputs);

// The time of the last progress line: how far a run got. Nothing when it printed none.
std::optional<double> LastProgressSeconds(std::string_view outputs);

// The length to place the cuts by: what a measuring run (MeasureCommandLine) read, when it
// read anything, else the probe's stated length.
std::optional<double> InputDuration(std::string_view probeOutputs, std::string_view measureOutputs);

} // namespace brisquel
