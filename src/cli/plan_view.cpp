/*
 * Renders a file's split plan for the command-line views, either as one JSON event or as indented
 * terminal lines, and tells whether a file was only planned.
 */
#include "cli/plan_view.h"

#include "cli/cli_view.h"
#include "engine/number_text.h"
#include "engine/plan_report.h"

namespace brisquel {

namespace {

std::string Seconds(double value)
{
    return FixedDecimal(value, 3);
}

} // namespace

std::string PlanJson(const FileOutcome& file, const std::string& fields)
{
    const SplitPlan& plan = file.plan;
    // `fields` is pasted in raw after the file name, so it must be empty or start with a comma for
    // the object to stay valid.
    std::string text = "{\"event\":\"plan\",\"file\":" + JsonString(file.input) + fields + ",\"cuts\":[";
    for (std::size_t i = 0; i < plan.cuts.size(); ++i)
        text += (i == 0 ? "" : ",") + Seconds(plan.cuts[i]);
    text += "],\"pieces\":[";
    for (std::size_t i = 0; i < plan.pieces.size(); ++i) {
        const PlannedPiece& piece = plan.pieces[i];
        text += std::string(i == 0 ? "" : ",") + "{\"start\":" + Seconds(piece.start) + ",\"length\":" + Seconds(piece.length)
            + ",\"title\":" + (piece.title.empty() ? std::string("null") : JsonString(piece.title));
        // clock and in_pause appear only for pieces with a clock time; in_pause is true unless
        // noPause is set.
        if (piece.clockAt)
            text += ",\"clock\":" + Seconds(*piece.clockAt) + ",\"in_pause\":" + (piece.noPause ? "false" : "true");
        text += "}";
    }
    text += "],\"ignored\":[";
    for (std::size_t i = 0; i < plan.ignored.size(); ++i)
        text += (i == 0 ? "" : ",") + Seconds(plan.ignored[i]);
    return text + "]}";
}

std::vector<std::string> PlanTextLines(const FileOutcome& file)
{
    std::vector<std::string> lines;
    for (const std::string& line : PlanReportLines(file.plan))
        lines.push_back("         " + line);
    return lines;
}

bool OnlyPlanned(const FileOutcome& file)
{
    // A plan-only file reports Converted but has no segments; a file whose plan has no pieces does
    // not count.
    return file.result == FileResult::Converted && file.segments.empty() && !file.plan.pieces.empty();
}

} // namespace brisquel
