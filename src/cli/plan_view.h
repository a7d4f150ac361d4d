#pragma once

#include "engine/batch_outcome.h"

#include <string>
#include <vector>

namespace brisquel {

// A file's split plan as one JSON object: the "plan" event, written before the file's end.
// `fields`: the file's place, as the other events give it.
std::string PlanJson(const FileOutcome& file, const std::string& fields);

// A file's plan as lines for the terminal, each indented under the file's line.
std::vector<std::string> PlanTextLines(const FileOutcome& file);

// Whether the file was only planned (--plan): nothing converted, nothing written.
bool OnlyPlanned(const FileOutcome& file);

} // namespace brisquel
