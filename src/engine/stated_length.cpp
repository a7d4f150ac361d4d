/*
 * Tells an input's format by its first four bytes and hands the path to the matching header
 * reader; anything not starting as FLAC, RIFF/RF64 or Ogg is tried as MP3. Samples over rate give
 * the seconds, and the reader's rate and channels give the stream facts.
 */
#include "engine/stated_length.h"

#include "engine/flac_header.h"
#include "engine/mp3_length.h"
#include "engine/ogg_header.h"
#include "engine/wav_header.h"

#include <fstream>

namespace brisquel {

namespace {

std::string PcmCodec(const WavHeader& header, bool floating)
{
    if (floating)
        return "pcm_f" + std::to_string(header.bits) + "le";
    // 8-bit PCM is unsigned, wider integers signed: 24 bits give pcm_s24le.
    return header.bits == 8 ? "pcm_u8" : "pcm_s" + std::to_string(header.bits) + "le";
}

double Seconds(std::uint64_t samples, int rate)
{
    // 441000 samples at 44100 Hz give 10 s.
    return static_cast<double>(samples) / rate;
}

} // namespace

std::optional<StatedLength> ReadStatedLength(const std::string& path)
{
    char magic[4] = {};
    {
        // A file shorter than four bytes gives nothing; the file closes at the brace, before a
        // reader opens the path again.
        std::ifstream file(path, std::ios::binary);
        if (!file.read(magic, sizeof magic))
            return std::nullopt;
    }
    const std::string_view start(magic, sizeof magic);
    if (start == "fLaC") {
        const auto header = ReadFlacHeaderFile(path);
        const auto seconds = FlacStatedSeconds(header);
        if (!seconds)
            return std::nullopt;
        return StatedLength{*seconds, FlacStreamFacts(*header), "flac"};
    }
    if (start == "RIFF" || start == "RF64") {
        const auto header = ReadWavHeaderFile(path);
        if (!header)
            return std::nullopt;
        return StatedLength{Seconds(header->samples, header->rate), {header->rate, header->channels, 0},
                            PcmCodec(*header, header->floating)};
    }
    if (start == "OggS") {
        const auto length = ReadOggLengthFile(path);
        if (!length)
            return std::nullopt;
        return StatedLength{Seconds(length->samples, length->rate), {length->rate, length->channels, 0}, length->codec};
    }
    const auto length = ReadMp3LengthFile(path);
    if (!length)
        return std::nullopt;
    return StatedLength{Seconds(length->samples, length->rate), {length->rate, length->channels, 0}, "mp3"};
}

bool PlanNeedsLengthAlone(const SplitMode& mode)
{
    // Chapters is the one kind left out: its cuts come from the probe's chapter marks.
    return mode.kind == SplitKind::Every || mode.kind == SplitKind::NearPause || mode.kind == SplitKind::AtPauses
        || mode.kind == SplitKind::Parts || mode.kind == SplitKind::AtTimes || mode.kind == SplitKind::CueSheet;
}

} // namespace brisquel
