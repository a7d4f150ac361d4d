#pragma once

#include "engine/split_plan.h"

#include <string>

namespace brisquel {

struct CliOptions;

// The options that choose how files are cut, besides -s.
enum class SplitOption { NearPause, AtPauses, PauseLength, PauseLevel, MinPiece, Parts, Cuts, Plan, Chapters };

// Applies one of them; false when the value is not one it allows.
bool ApplySplitOption(CliOptions& options, SplitOption option, const std::string& value);

// What a split option's value may be, for the message about a bad one.
std::string SplitOptionValues(SplitOption option);

// Checks the split options together: a usage error, or empty.
std::string CheckSplitOptions(const CliOptions& options);

// Reads the times of --cuts, from its list or from the file it names: an error, or empty.
std::string ReadGivenCuts(CliOptions& options);

} // namespace brisquel
