/*
 * Reads a RIFF or RF64 WAVE header from a file's first bytes. It walks the chunks from offset 12:
 * `ReadFormat` checks and reads "fmt ", "ds64" gives RF64 its 64-bit data size, and the first
 * "data" chunk ends the walk with the sample count, so "fmt " and "ds64" must come before "data".
 * `ReadWavHeaderFile` gives it up to `HeadBytes` from the file's start, along with the file's
 * size.
 */
#include "engine/wav_header.h"

#include "engine/header_bytes.h"

namespace brisquel {

namespace {

// The chunks before the data are looked for this far into the file.
constexpr std::size_t HeadBytes = 64 * 1024;
// A data size of all ones means "not stated". RF64 then takes the size from ds64, while a plain
// RIFF file with it is rejected.
constexpr std::uint32_t Unstated = 0xFFFFFFFF;

struct Format
{
    int tag = 0;
    int channels = 0;
    int rate = 0;
    int blockAlign = 0;
    int bits = 0;
};

std::optional<Format> ReadFormat(std::string_view chunk)
{
    if (chunk.size() < 16)
        return std::nullopt;
    Format format;
    format.tag = static_cast<int>(LittleEndian(chunk, 0, 2));
    format.channels = static_cast<int>(LittleEndian(chunk, 2, 2));
    // Masked to 31 bits so that the rate fits a positive int.
    format.rate = static_cast<int>(LittleEndian(chunk, 4, 4) & 0x7FFFFFFF);
    format.blockAlign = static_cast<int>(LittleEndian(chunk, 12, 2));
    format.bits = static_cast<int>(LittleEndian(chunk, 14, 2));
    // WAVE_FORMAT_EXTENSIBLE: the real tag opens the sub-format's GUID.
    if (format.tag == 0xFFFE) {
        // The extension needs a 40-byte chunk and a cbSize (offset 16) of at least 22 before
        // offset 24 can be read.
        if (chunk.size() < 40 || LittleEndian(chunk, 16, 2) < 22)
            return std::nullopt;
        format.tag = static_cast<int>(LittleEndian(chunk, 24, 2));
    }
    const bool pcm = format.tag == 1 && (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32);
    const bool floating = format.tag == 3 && (format.bits == 32 || format.bits == 64);
    // The block must be exactly one sample per channel, e.g. 2 channels of 24 bits need a
    // blockAlign of 6.
    if (!(pcm || floating) || format.channels < 1 || format.rate < 1
        || format.blockAlign != format.channels * format.bits / 8)
        return std::nullopt;
    return format;
}

} // namespace

std::optional<WavHeader> ReadWavHeader(std::string_view head, std::uint64_t fileSize)
{
    if (head.size() < 12 || head.substr(8, 4) != "WAVE")
        return std::nullopt;
    const bool rf64 = head.starts_with("RF64");
    if (!rf64 && !head.starts_with("RIFF"))
        return std::nullopt;
    std::optional<Format> format;
    std::optional<std::uint64_t> bigDataSize;
    for (std::size_t at = 12; at + 8 <= head.size();) {
        const std::string_view id = head.substr(at, 4);
        const std::uint64_t size = LittleEndian(head, at + 4, 4);
        const std::size_t body = at + 8;
        if (id == "data") {
            // An RF64 file with no ds64 before its data gets 0 bytes here, which turns into 0
            // samples and so nothing.
            const std::uint64_t bytes = rf64 && size == Unstated ? bigDataSize.value_or(0) : size;
            // `body > fileSize` is tested first so that `fileSize - body` cannot wrap.
            if (!format || (!rf64 && size == Unstated) || body > fileSize || bytes > fileSize - body)
                return std::nullopt;
            // For example, 1,411,200 bytes at blockAlign 4 (16-bit stereo) give 352,800 samples
            // per channel.
            const std::uint64_t samples = bytes / static_cast<std::uint64_t>(format->blockAlign);
            if (samples == 0)
                return std::nullopt;
            return WavHeader{format->rate, format->channels, format->bits, format->tag == 3, samples};
        }
        // Only the data chunk may reach past `head`; every earlier chunk must lie whole inside it.
        if (size > head.size() - body)
            return std::nullopt;
        if (id == "fmt ") {
            format = ReadFormat(head.substr(body, size));
            if (!format)
                return std::nullopt;
        } else if (id == "ds64" && rf64) {
            if (size < 24)
                return std::nullopt;
            // The data size follows the 8-byte RIFF size in the ds64 body.
            bigDataSize = LittleEndian(head, body + 8, 8);
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1);
    }
    // No data chunk was found inside `head`.
    return std::nullopt;
}

std::optional<WavHeader> ReadWavHeaderFile(const std::string& path)
{
    const auto ends = ReadFileEnds(path, HeadBytes, 0);
    return ends ? ReadWavHeader(ends->head, ends->size) : std::nullopt;
}

} // namespace brisquel
