#pragma once

#include "engine/split_plan.h"

#include <string>
#include <vector>

namespace brisquel {

// A plan's lines for the report and the terminal: each piece's start, length and title,
// where each cut of a pause mode landed against the clock's point, and the given times left
// out. Nothing for a plan without pieces (the clock mode's, which the report showed before).
std::vector<std::string> PlanReportLines(const SplitPlan& plan);

} // namespace brisquel
