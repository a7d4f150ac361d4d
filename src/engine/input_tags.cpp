/*
 * Sends the file to the tag reader for the codec the probe named; any codec without a reader here
 * gives nothing, leaving its tags to the probe.
 */
#include "engine/input_tags.h"

#include "engine/cover_art.h"
#include "engine/id3_tags.h"
#include "engine/ogg_tags.h"
#include "engine/wav_tags.h"

namespace brisquel {

std::optional<InputTags> ReadInputTags(const std::string& path, std::string_view codec)
{
    if (codec == "flac")
        return ReadFlacInputTags(path);
    if (codec == "mp3")
        return ReadMp3InputTags(path);
    if (codec == "vorbis" || codec == "opus")
        return ReadOggInputTags(path);
    // Every PCM codec name goes to the WAVE reader.
    if (codec.starts_with("pcm_"))
        return ReadWavInputTags(path);
    return std::nullopt;
}

} // namespace brisquel
