#pragma once

#include "cli/cli_options.h"

#include <string>

namespace brisquel {

// One line on -b, -r and -c where the chosen format ignores them or cannot follow them
// ("note: -b and -r have no effect on OGG"); empty when each given one shapes the output.
std::string SettingNote(const CliOptions& options);

} // namespace brisquel
