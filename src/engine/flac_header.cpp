/*
 * Reads the sample rate, channels, bits and sample count stated in a FLAC file's STREAMINFO, from
 * bytes or from the start of a file. From these it derives the length in seconds and the facts the
 * report gives.
 */
#include "engine/flac_header.h"

#include <fstream>

namespace brisquel {

namespace {

// "fLaC", the first block's header (type 0, STREAMINFO, 34 bytes long), the block.
constexpr std::size_t HeaderSize = 4 + 4 + 34;

} // namespace

std::optional<FlacHeader> ReadFlacHeader(std::string_view bytes)
{
    if (bytes.size() < HeaderSize || !bytes.starts_with("fLaC"))
        return std::nullopt;
    const auto at = [&bytes](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])); };
    // The first block must be type 0, whatever its last-block bit says, with a 24-bit length of
    // exactly 34.
    if ((at(4) & 0x7f) != 0 || at(5) != 0 || at(6) != 0 || at(7) != 34)
        return std::nullopt;
    // From byte 10 of the block: 20 bits of rate, 3 of channels less one, 5 of bits less
    // one, 36 of samples.
    std::uint64_t fields = 0;
    // Eight bytes from offset 10 of the block form one 64-bit number, read from its top. 44100 Hz
    // stereo 16-bit gives a rate of 44100, a channel field of 1 and a bits field of 15, and each
    // field gains one when read.
    for (std::size_t i = 8 + 10; i < 8 + 18; ++i)
        fields = (fields << 8) | at(i);
    FlacHeader header;
    header.rate = static_cast<int>(fields >> 44);
    header.channels = static_cast<int>((fields >> 41) & 0x7) + 1;
    header.bits = static_cast<int>((fields >> 36) & 0x1f) + 1;
    header.samples = fields & ((std::uint64_t{1} << 36) - 1);
    // A rate of 0 is refused, which lets FlacStatedSeconds divide by it.
    if (header.rate == 0)
        return std::nullopt;
    return header;
}

std::optional<FlacHeader> ReadFlacHeaderFile(const std::string& path)
{
    char bytes[HeaderSize];
    std::ifstream file(path, std::ios::binary);
    if (!file.read(bytes, sizeof bytes))
        return std::nullopt;
    return ReadFlacHeader(std::string_view(bytes, sizeof bytes));
}

std::optional<double> FlacStatedSeconds(const std::optional<FlacHeader>& header)
{
    if (!header || header->samples == 0)
        return std::nullopt;
    // 441000 samples at 44100 Hz give 10 seconds.
    return static_cast<double>(header->samples) / header->rate;
}

StreamFacts FlacStreamFacts(const FlacHeader& header)
{
    return {header.rate, header.channels, 0};
}

} // namespace brisquel
