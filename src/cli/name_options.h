#pragma once

#include <string>

namespace brisquel {

struct CliOptions;

// The options that name the pieces and say what to do with names already taken.
enum class NameOption { Name, Existing, NoClobber };

// Applies one of them; false when the value is not one it allows.
bool ApplyNameOption(CliOptions& options, NameOption option, const std::string& value);

// What a name option's value may be, for the message about a bad one.
std::string NameOptionValues(NameOption option);

// A usage error for a name template that cannot be used, or empty.
std::string CheckNameOptions(const CliOptions& options);

} // namespace brisquel
