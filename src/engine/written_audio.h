#pragma once

#include "engine/command_lines.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisquel {

// The first audio stream as the converter describes it ("Stream #0:0: Audio: mp3, 44100 Hz,
// stereo, fltp, 128 kb/s"); 0 for what the line does not say.
struct StreamFacts
{
    int rate = 0;     // Hz
    int channels = 0;
    int kbps = 0;
};

StreamFacts ProbedStream(std::string_view probeOutputs);

// What a file's pieces hold as the converter really writes them, for its line of the report:
// "MP3, 160 kbit/s, 22050 Hz, 2 channels", "OGG, vorbis quality 3, 44100 Hz, 2 channels",
// "MP3, copied (as the input: 128 kbit/s, 44100 Hz, 2 channels)". The format's own fixed
// values and its encoder's limits win over the settings; what the format takes from the
// input comes from `input`. Parts the input does not tell are left out.
std::string WrittenAudioText(const ConversionSettings& settings, const StreamFacts& input, bool copied);

// "MP3" for the format position.
std::string FormatName(int formatIndex);

// The choices a format may take its values from.
enum class AudioSetting { Bitrate, Rate, Channels };

// Whether a conversion into the format takes `setting` from the choice (MP3, MPG and M4A
// take all three, Opus the bitrate and channels, AAC the bitrate alone, the others none).
bool FormatUsesSetting(int formatIndex, AudioSetting setting);

// The sample rate and channel count a format always writes, whatever the choice; nothing
// where it follows the choice or keeps the input's.
std::optional<int> FixedRate(int formatIndex);
std::optional<int> FixedChannels(int formatIndex);

// The MP3 encoder's highest bitrate at a sample rate, kbit/s: the half and quarter rates
// allow less than the full ones.
int Mp3BitrateLimit(int rate);

} // namespace brisquel
