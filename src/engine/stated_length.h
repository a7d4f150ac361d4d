#pragma once

#include "engine/split_plan.h"
#include "engine/written_audio.h"

#include <optional>
#include <string>

namespace brisquel {

// An input's length as its own header states it, read without starting the converter.
struct StatedLength
{
    double seconds = 0; // as the converter's probe would state it
    StreamFacts stream;
    // The converter's name of the audio codec ("flac", "mp3", "vorbis", "pcm_s16le"): a copy
    // into the same codec needs the probe's description.
    std::string codec;
};

// The length that the header of a FLAC, WAV, Ogg Vorbis or MP3 file at `path` states, the
// format told by its first bytes; nothing when the header is not one these readers fully
// understand, so that the converter's probe has to find it.
std::optional<StatedLength> ReadStatedLength(const std::string& path);

// Whether a split in `mode` needs the input's length alone before the conversion, so that a
// stated length may stand in for the probe; a mode that reads more of the probe (the input's
// chapters) takes the probe.
bool PlanNeedsLengthAlone(const SplitMode& mode);

} // namespace brisquel
