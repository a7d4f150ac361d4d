/*
 * Builds the end-of-batch report text. FailureReportText lists the failed files, then the warned
 * ones, each list through Listed, which names every file by its file name with the reason
 * FailureReason gives.
 */
#include "engine/failure_report.h"

#include "input/get_file.h"
#include "text/core_text.h"

#include <algorithm>

namespace brisquel {

std::string FailureReason(const std::string& errorLine)
{
    return errorLine.empty() ? CoreText("FailureReport", "no output was written") : errorLine;
}

namespace {

// `one` and `many` are whole headings ("1 file ...:", "%1 files ...:"), so that a translation
// words each as its language needs.
std::string Listed(const std::vector<FailedFile>& files, const char* one, const char* many)
{
    // A count of 1 takes the `one` heading as it is; any other count is filled into `many`. Only
    // the first FailureReportLimit files are named, so 13 failures show 10 lines and "and 3 more".
    const std::size_t count = files.size();
    std::string text = (count == 1 ? CoreText("FailureReport", one)
                                   : FillIn(CoreText("FailureReport", many), {std::to_string(count)}))
        + "\n";
    const std::size_t shown = std::min<std::size_t>(count, FailureReportLimit);
    for (std::size_t i = 0; i < shown; ++i) {
        text += "\n" + GetFileName(files[i].input) + ": ";
        text += FailureReason(files[i].errorLine);
    }
    if (count > shown)
        text += "\n" + FillIn(CoreText("FailureReport", "and %1 more"), {std::to_string(count - shown)});
    return text;
}

} // namespace

std::string FailureReportText(const std::vector<FailedFile>& failed, const std::vector<FailedFile>& warned)
{
    std::string text;
    if (!failed.empty())
        text = Listed(failed, CORE_TEXT_NOOP("FailureReport", "1 file was not converted:"),
                      CORE_TEXT_NOOP("FailureReport", "%1 files were not converted:"));
    // A blank line parts the two lists only when both are present; with neither, the text is
    // empty.
    if (!warned.empty())
        text += (text.empty() ? "" : "\n\n")
            + Listed(warned, CORE_TEXT_NOOP("FailureReport", "1 file was converted with a warning:"),
                     CORE_TEXT_NOOP("FailureReport", "%1 files were converted with warnings:"));
    return text;
}

} // namespace brisquel
