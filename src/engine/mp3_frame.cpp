/*
 * Parses MPEG audio layer III frame headers and finds where an MP3's audio begins. Layer3Header
 * turns four header bytes into a FrameHeader. SameStream, SamplesPerFrame and XingOffset derive
 * further facts from that header. Mp3AudioStart skips leading ID3v2 tags so that the search for
 * the first frame starts at the audio.
 */
#include "engine/mp3_frame.h"

#include "engine/header_bytes.h"
#include "engine/mp3_piece_header.h"


namespace brisquel {

namespace {

constexpr std::size_t SearchBytes = 64 * 1024;
// Two tags in a row happen; more are taken for a broken file.
constexpr int MaxId3v2Tags = 4;

unsigned ByteAt(std::string_view bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]);
}

} // namespace

std::optional<FrameHeader> Layer3Header(std::string_view bytes, std::size_t at)
{
    if (at + 4 > bytes.size() || ByteAt(bytes, at) != 0xFF || (ByteAt(bytes, at + 1) & 0xE0) != 0xE0)
        return std::nullopt;
    const unsigned b1 = ByteAt(bytes, at + 1);
    const unsigned b2 = ByteAt(bytes, at + 2);
    const unsigned b3 = ByteAt(bytes, at + 3);
    const int version = static_cast<int>((b1 >> 3) & 3);
    const unsigned bitrateIndex = b2 >> 4;
    const unsigned rateIndex = (b2 >> 2) & 3;
    // Rejects the reserved version value 1, any layer other than III, bitrate indexes 0 and 15,
    // and the reserved sample-rate index 3.
    if (version == 1 || ((b1 >> 1) & 3) != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    static constexpr int mpeg1Rates[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static constexpr int mpeg2Rates[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static constexpr int SampleRates[] = {44100, 48000, 32000};
    FrameHeader header;
    header.version = version;
    header.mpeg1 = version == 3;
    header.mono = (b3 >> 6) == 3;
    header.rate = SampleRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    header.kbps = (header.mpeg1 ? mpeg1Rates : mpeg2Rates)[bitrateIndex];
    // Example: MPEG-1 at 128 kbps and 44100 Hz gives 144000 * 128 / 44100 = 418 after truncation,
    // plus one byte when the padding bit is set.
    header.size = static_cast<std::size_t>((header.mpeg1 ? 144000 : 72000) * header.kbps / header.rate) + ((b2 >> 1) & 1);
    return header;
}

bool SameStream(const FrameHeader& a, const FrameHeader& b)
{
    return a.version == b.version && a.rate == b.rate;
}

int SamplesPerFrame(const FrameHeader& header)
{
    return header.mpeg1 ? 1152 : 576;
}

std::size_t XingOffset(const FrameHeader& header)
{
    return 4 + (header.mpeg1 ? (header.mono ? 17 : 32) : (header.mono ? 9 : 17));
}

std::pair<std::string, std::size_t> Mp3AudioStart(int fd)
{
    std::size_t offset = 0;
    // Each tag's ten header bytes give its whole length; the loop stops at the first offset that
    // holds no tag.
    for (int tags = 0; tags < MaxId3v2Tags; ++tags) {
        const std::size_t length = Id3v2Length(ReadAt(fd, 10, offset));
        if (length == 0)
            break;
        offset += length;
    }
    return {ReadAt(fd, SearchBytes, offset), offset};
}

} // namespace brisquel
