#pragma once

#include "engine/split_plan.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisquel {

// What the probe tells of its first input beyond its length: the tags, the chapter marks
// and the picture a player shows for it.
struct ProbedInput
{
    PieceTags tags;      // the container's; a stream's where the container has none (Ogg)
    bool tagsInStream = false; // the tags are the stream's
    std::vector<GivenCut> chapters; // each mark's start and title, in the probe's order
    std::optional<int> pictureStream; // the input's stream that holds its attached picture
};

// Reads the probe's "Metadata:", "Chapter #0:k:" and "Stream #0:k" lines of "Input #0". A
// value the converter printed on several lines is read with its line breaks.
ProbedInput ReadProbedInput(std::string_view probeOutputs);

// Chapters: the probe's chapter marks become the mode's given cuts. An input without any is
// cut by the clock instead: the mode becomes Every and the note for its report says so;
// else the note is empty.
std::string TakeChapterMarks(SplitMode& mode, std::string_view probeOutputs);

// The value of `key` (any case) among `tags`; empty when it is not there.
std::string TagValue(const PieceTags& tags, std::string_view key);

} // namespace brisquel
