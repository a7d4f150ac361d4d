/*
 * Builds the plan's report lines from translated templates: one per piece, numbered from 1, with
 * its title in quotes and how its cut relates to the clock's point, then one per ignored cut time.
 */
#include "engine/plan_report.h"

#include "engine/cut_list.h"
#include "engine/number_text.h"
#include "text/core_text.h"

namespace brisquel {

std::vector<std::string> PlanReportLines(const SplitPlan& plan)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < plan.pieces.size(); ++i) {
        const PlannedPiece& piece = plan.pieces[i];
        std::string line = FillIn(CoreText("BatchReport", "piece %1: from %2, %3 long"),
                                  {std::to_string(i + 1), CutTimeText(piece.start), CutTimeText(piece.length)});
        if (!piece.title.empty())
            line += ", \"" + piece.title + "\"";
        // With no pause found, the piece starts where the clock put it, so no shift is shown.
        if (piece.clockAt && piece.noPause) {
            line += FillIn(CoreText("BatchReport", "; no pause near %1, cut there by the clock"),
                           {CutTimeText(*piece.clockAt)});
        } else if (piece.clockAt) {
            // Positive when the pause lies after the clock's point; the plus sign is added only
            // for zero and positive shifts.
            const double moved = piece.start - *piece.clockAt;
            line += FillIn(CoreText("BatchReport", "; cut in a pause, %1 s from the clock's %2"),
                           {(moved >= 0 ? "+" : "") + FixedDecimal(moved, 3), CutTimeText(*piece.clockAt)});
        }
        lines.push_back(std::move(line));
    }
    for (const double at : plan.ignored)
        lines.push_back(FillIn(CoreText("BatchReport", "cut at %1 ignored: at or past the end"), {CutTimeText(at)}));
    return lines;
}

} // namespace brisquel
