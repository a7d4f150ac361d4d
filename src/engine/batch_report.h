#pragma once

#include "engine/batch_outcome.h"

#include <ctime>
#include <string>

namespace brisquel {

// The plain-text record of a batch: when it ran, the settings it used, and one line per
// file with what became of it. Times are given in local time by `localTime`.
std::string BatchReportText(const BatchOutcome& outcome, std::tm (*localTime)(std::time_t) = nullptr);

// The split length as the batch's first file uses it, in the unit chosen: "2 minutes" for
// "1.5" minutes, "not split" for 0, a negative length or text that is not a number.
std::string SplitLengthText(const std::string& text, int unitIndex);

// The message for a report that could not be written to `path`, and the few words the
// window shows beside its end text.
std::string ReportFailureText(const std::string& path, const std::string& failure);
std::string ReportFailureNote();

// Replaces `path` with `text` as a whole: written beside it under a temporary name, then
// renamed over it, so a reader never finds half a report. Makes the missing folders above
// it (private to the user). False when the report could not be written, with why in
// `failure`; the old one then stays as it was.
bool WriteBatchReport(const std::string& path, const std::string& text, std::string* failure = nullptr);

} // namespace brisquel
