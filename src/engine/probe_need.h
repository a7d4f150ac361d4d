#pragma once

#include "engine/input_tags.h"
#include "engine/split_plan.h"
#include "engine/stated_length.h"

#include <optional>
#include <string>
#include <string_view>

namespace brisquel {

// What decides whether a file needs the converter's probe before its conversion.
struct ProbeQuestion
{
    bool lengthAlone = false;   // the plan needs the input's length and nothing else of the probe
    bool stated = false;        // the input's header states its length
    std::string_view codec;     // the codec that header names
    std::string_view copyCodec; // the codec pieces split by copy keep; empty when they are encoded
    bool takesTags = false;     // the pieces or their names take the input's tags
    bool tagsRead = false;      // the input's tags were read from its header
};

// The rule: the probe may be left out where the plan needs the length alone, the header
// states it, the pieces are not copies in the input's own codec (which need the probe's
// description of it), and any tags the pieces take were read.
bool ProbeNeeded(const ProbeQuestion& question);

// What the input's header gives in place of the probe.
struct HeaderFacts
{
    StatedLength length;
    std::optional<InputTags> tags; // read where the pieces take them
};

// Reads the header of `path` as far as the rule needs it; nothing when the file needs the
// probe.
std::optional<HeaderFacts> ReadFactsInPlaceOfProbe(const std::string& path, const SplitMode& mode,
                                                   std::string_view copyCodec, bool takesTags);

} // namespace brisquel
