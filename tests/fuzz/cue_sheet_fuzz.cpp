// Any bytes as a cue sheet: decoded in whatever encoding they show or are detected in, read
// or refused, never more tracks or files than the bounds; every file's cuts lie in order
// from 0, and the plan made from them cuts inside the file.

#include "engine/split_plan.h"
#include "fuzz_support.h"
#include "input/cue_intake.h"
#include "input/cue_sheet.h"
#include "input/cue_text.h"
#include "input/utf8_text.h"

#include <cmath>

using namespace brisquel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = FuzzText(data, size);
    // The last byte picks a named encoding now and then, as --cue-encoding would.
    static const char* const Named[] = {"", "", "", "", "CP1251", "SHIFT_JIS", "UTF-16", "GB18030"};
    const CueText text = DecodeCueText(bytes, size > 0 ? Named[data[size - 1] % 8] : "");
    if (!text.error.empty())
        return 0;
    for (std::size_t pos = 0; pos < text.text.size();)
        FuzzCheck(DecodeUtf8(text.text, pos).has_value(), "decoded text is UTF-8");

    const CueSheetResult result = ParseCueSheet(text.text);
    if (!result.error.empty()) {
        FuzzCheck(result.error.starts_with("line ") || result.error.starts_with("the sheet"), "a refusal names its line");
        return 0;
    }
    const CueSheet& sheet = result.sheet;
    FuzzCheck(!sheet.tracks.empty() && sheet.tracks.size() <= static_cast<std::size_t>(MaxCueTracks), "tracks within bounds");
    FuzzCheck(sheet.files.size() <= static_cast<std::size_t>(MaxCueFiles), "files within bounds");
    for (const CueTrack& track : sheet.tracks)
        FuzzCheck(track.file >= 0 && static_cast<std::size_t>(track.file) < sheet.files.size() && std::isfinite(track.start)
                      && track.start >= 0,
                  "a track starts in one of the files");

    const auto cuts = CueSheetCuts(sheet);
    FuzzCheck(cuts.size() == sheet.files.size(), "cuts for every file");
    for (const std::vector<GivenCut>& file : cuts) {
        FuzzCheck(!file.empty() && file.front().at == 0, "a file's first piece starts at 0");
        for (std::size_t i = 1; i < file.size(); ++i)
            FuzzCheck(file[i].at > file[i - 1].at, "a file's cuts are in order");
        SplitMode mode;
        mode.kind = SplitKind::CueSheet;
        mode.cuts = file;
        const double duration = 60.0 * static_cast<double>(size % 120);
        const SplitPlan plan = PlanSplit(duration, 30, mode, {}, 1.0);
        FuzzCheck(plan.pieces.size() == plan.cuts.size() + 1, "one piece more than cuts");
        for (const double cut : plan.cuts)
            FuzzCheck(cut > 0 && cut < duration, "cuts inside the file");
    }
    return 0;
}
