/*
 * Turns probe output and conversion settings into the report text that says what a conversion
 * writes. `ProbedStream` takes the rate, channels and bitrate from the first audio stream line of
 * the probe's output. `WrittenAudioText` then combines the settings with those input facts for
 * each output format, using the encoder's own fixed values where the settings do not apply. When
 * the stream is copied, it reports the input's facts instead. The other helpers tell which
 * settings a format uses and which rate or channel count it fixes.
 */
#include "engine/written_audio.h"

#include "engine/number_text.h"
#include "text/core_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace brisquel {

namespace {

// Strips leading spaces, and trailing spaces and '\r'.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Adds up the digits at the start and stops at the first non-digit, so "128 kb/s" gives 128 and
// text that does not start with a digit gives 0. It stops growing past 100,000,000 so the int
// cannot overflow.
int LeadingNumber(std::string_view text)
{
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9' || value > 100'000'000)
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "stereo" 2, "5.1(side)" 6, "6 channels" 6; 0 when the name says nothing known.
int LayoutChannels(std::string_view layout)
{
    // A qualifier in parentheses is dropped before the match: "5.1(side)" becomes "5.1", which
    // gives 5 + 1 = 6.
    layout = layout.substr(0, layout.find('('));
    if (layout == "mono")
        return 1;
    if (layout == "stereo" || layout == "downmix")
        return 2;
    if (layout == "quad")
        return 4;
    if (layout == "hexagonal")
        return 6;
    if (layout == "octagonal")
        return 8;
    if (layout.size() == 3 && std::isdigit(static_cast<unsigned char>(layout[0])) && layout[1] == '.'
        && std::isdigit(static_cast<unsigned char>(layout[2])))
        return (layout[0] - '0') + (layout[2] - '0');
    if (layout.ends_with(" channels"))
        return LeadingNumber(layout);
    return 0;
}

// The AC3 encoder's rate nearest the input's: it takes no other.
int Ac3Rate(int inputRate)
{
    // Strict `<` lets the starting 48000 win ties, e.g. 46050 is 1950 from both 44100 and 48000
    // and gives 48000. An input of 22050 gives 32000.
    int best = 48000;
    for (const int rate : {32000, 44100, 48000}) {
        if (std::abs(rate - inputRate) < std::abs(best - inputRate))
            best = rate;
    }
    return best;
}

// The AC3 encoder's own bitrate by its full-range channels (the ".1" is not one).
int Ac3Kbps(int channels)
{
    static constexpr std::array<int, 6> ByChannels = {0, 96, 192, 256, 384, 448};
    // Six or more channels count one as the ".1": 6 (5.1) gives 5 full-range channels and 448, 2
    // gives 192. The clamp maps 8 channels (7 full-range) to 448.
    const int fullRange = channels >= 6 ? channels - 1 : channels;
    return ByChannels[static_cast<std::size_t>(std::clamp(fullRange, 1, 5))];
}

std::string KbpsText(double kbps)
{
    return PlainDecimal(kbps, 6) + " kbit/s";
}

std::string ChannelsText(int channels)
{
    // One channel has its own text; any other count is filled into the plural text.
    return channels == 1 ? CoreText("BatchReport", "1 channel")
                         : FillIn(CoreText("BatchReport", "%1 channels"), {std::to_string(channels)});
}

// "MP3" and the parts that are known, comma-separated.
std::string Joined(std::string_view format, std::initializer_list<std::string> parts)
{
    // Empty parts are skipped, so `Joined("")` yields text that starts with ", ", which callers
    // strip.
    std::string text(format);
    for (const std::string& part : parts) {
        if (!part.empty())
            text += ", " + part;
    }
    return text;
}

std::string RateText(int rate)
{
    return rate > 0 ? std::to_string(rate) + " Hz" : std::string();
}

std::string ChannelsOrNothing(int channels)
{
    return channels > 0 ? ChannelsText(channels) : std::string();
}

// The bitrate setting's leading digits, e.g. "192k" gives 192.
int ChosenKbps(const ConversionSettings& settings)
{
    return LeadingNumber(settings.bitrateText);
}

} // namespace

StreamFacts ProbedStream(std::string_view probeOutputs)
{
    constexpr std::string_view audio = ": Audio: ";
    StreamFacts facts;
    std::size_t start = 0;
    // Lines end at CR or LF. The `break` below means only the first "Stream #" line holding ":
    // Audio: " is read.
    while (start < probeOutputs.size()) {
        std::size_t end = probeOutputs.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = probeOutputs.size();
        const std::string_view line = Trimmed(probeOutputs.substr(start, end - start));
        start = end + 1;
        const std::size_t at = line.find(audio);
        if (!line.starts_with("Stream #") || at == std::string_view::npos)
            continue;
        // "mp3, 44100 Hz, stereo, fltp, 128 kb/s (default)": the layout follows the rate.
        std::string_view rest = line.substr(at + audio.size());
        // For "mp3, 44100 Hz, stereo, fltp, 128 kb/s (default)" this gives rate 44100, channels 2
        // and kbps 128. Facts that are not found stay at 0.
        bool afterRate = false;
        while (!rest.empty()) {
            const std::size_t comma = rest.find(", ");
            const std::string_view field = Trimmed(rest.substr(0, comma));
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 2);
            if (field.ends_with(" Hz")) {
                facts.rate = LeadingNumber(field);
                afterRate = true;
                continue;
            }
            if (afterRate) {
                facts.channels = LayoutChannels(field);
                afterRate = false;
            }
            if (const std::size_t kb = field.find(" kb/s"); kb != std::string_view::npos)
                facts.kbps = LeadingNumber(field);
        }
        break;
    }
    return facts;
}

std::string FormatName(int formatIndex)
{
    // A name, not an abbreviation.
    if (FormatAt(formatIndex) == OutputFormat::Opus)
        return "Opus";
    // Drops the extension's first character and upper-cases the rest.
    std::string format = OutputExtension(formatIndex).substr(1);
    for (char& c : format)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return format;
}

bool FormatUsesSetting(int formatIndex, AudioSetting setting)
{
    // MP3, MPG and M4A use every setting, AAC only the bitrate, and Opus all but the rate. The
    // other formats use none.
    switch (FormatAt(formatIndex)) {
    case OutputFormat::Mp3:
    case OutputFormat::Mpg:
    case OutputFormat::M4a: return true;
    case OutputFormat::Aac: return setting == AudioSetting::Bitrate;
    case OutputFormat::Opus: return setting != AudioSetting::Rate;
    default: return false;
    }
}

std::optional<int> FixedRate(int formatIndex)
{
    switch (FormatAt(formatIndex)) {
    case OutputFormat::Amr: return 8000;
    case OutputFormat::Opus: return OpusRate;
    default: return std::nullopt;
    }
}

std::optional<int> FixedChannels(int formatIndex)
{
    switch (FormatAt(formatIndex)) {
    case OutputFormat::Amr: return 1;
    case OutputFormat::Ogg: return 2;
    default: return std::nullopt;
    }
}

int Mp3BitrateLimit(int rate)
{
    // The cap depends on the rate: 32000 Hz and above gives 320, 16000 to 31999 Hz gives 160, and
    // below that 64.
    if (rate >= 32000)
        return 320;
    return rate >= 16000 ? 160 : 64;
}

std::string WrittenAudioText(const ConversionSettings& settings, const StreamFacts& input, bool copied)
{
    const int formatIndex = static_cast<int>(FormatAt(settings.formatIndex));
    const std::string format = FormatName(formatIndex);
    // A copy reports the input's facts with the leading ", " stripped, or just "copied" when none
    // is known.
    if (copied) {
        const std::string as = Joined("", {input.kbps > 0 ? KbpsText(input.kbps) : std::string(), RateText(input.rate),
                                           ChannelsOrNothing(input.channels)});
        return format + ", "
            + (as.empty() ? CoreText("BatchReport", "copied")
                          : FillIn(CoreText("BatchReport", "copied (as the input: %1)"), {as.substr(2)}));
    }
    // Channels are the index plus one (index 0 is mono). The rate comes from the setting's leading
    // digits and is 0, so left out, when it has none.
    const int rate = LeadingNumber(settings.rateText);
    const int channels = settings.channelIndex + 1;
    switch (static_cast<OutputFormat>(formatIndex)) {
    case OutputFormat::Mp3:
        // The chosen bitrate is capped by the rate, e.g. 320 asked at 22050 Hz gives 160 kbit/s.
        return Joined(format, {KbpsText(std::min(ChosenKbps(settings), Mp3BitrateLimit(rate))), RateText(rate),
                               ChannelsText(channels)});
    case OutputFormat::Mpg:
        return Joined(format, {KbpsText(ChosenKbps(settings)), RateText(rate), ChannelsText(channels)});
    case OutputFormat::Wma:
        // The encoder's own bitrate; rate and channels stay the input's.
        return Joined(format, {KbpsText(128), RateText(input.rate), ChannelsOrNothing(input.channels)});
    case OutputFormat::Ogg:
        // Asked for no bitrate, the vorbis encoder works to its quality 3.
        return Joined(format, {FillIn(CoreText("BatchReport", "vorbis quality %1"), {"3"}), RateText(input.rate),
                               ChannelsText(2)});
    case OutputFormat::Wav:
        // The PCM rate is rate × channels × 16, e.g. 44100 × 2 × 16 / 1000 = 1411.2 kbit/s.
        return Joined(format,
                      {CoreText("BatchReport", "16-bit PCM"),
                       input.rate > 0 && input.channels > 0 ? KbpsText(input.rate * input.channels * 16 / 1000.0)
                                                            : std::string(),
                       RateText(input.rate), ChannelsOrNothing(input.channels)});
    case OutputFormat::Flac:
        return Joined(format, {CoreText("BatchReport", "lossless"), RateText(input.rate), ChannelsOrNothing(input.channels)});
    case OutputFormat::Ac3:
        // For example, a 5.1 input at 44100 Hz gives 448 kbit/s at 48000 Hz, the tie rule above.
        return Joined(format, {input.channels > 0 ? KbpsText(Ac3Kbps(input.channels)) : std::string(),
                               input.rate > 0 ? RateText(Ac3Rate(input.rate)) : std::string(),
                               ChannelsOrNothing(input.channels)});
    case OutputFormat::Aac:
        return Joined(format, {KbpsText(ChosenKbps(settings)), RateText(input.rate), ChannelsOrNothing(input.channels)});
    case OutputFormat::Amr:
        // The command line asks for 7.4k: the encoder's mode of that rate (20-byte frames).
        return Joined(format, {KbpsText(7.4), RateText(8000), ChannelsText(1)});
    case OutputFormat::M4a:
        return Joined(format, {KbpsText(ChosenKbps(settings)), RateText(rate), ChannelsText(channels)});
    case OutputFormat::Opus:
        // The chosen bitrate is capped at `OpusMaxKbps`, and the rate is always `OpusRate`.
        return Joined(format, {KbpsText(std::min(ChosenKbps(settings), OpusMaxKbps)), RateText(OpusRate),
                               ChannelsText(channels)});
    }
    // Reached only for a value no case above lists.
    return format;
}

} // namespace brisquel
