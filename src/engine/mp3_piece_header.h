#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisquel {

// The length header (a Xing or Info frame) at the start of an MP3's audio, as far as it says
// where the encoder's delay and padding are: the 12-bit counts of samples that players drop
// at the start and the end.
struct Mp3InfoTag
{
    std::size_t frameStart = 0;   // the header frame, from the start of the bytes searched
    std::size_t paddingField = 0; // three bytes: delay (12 bits), then padding (12 bits)
    std::size_t crcField = 0;     // two bytes, over the frame's bytes before them
    int delay = 0;
    int padding = 0;
    int sampleRate = 0;
    // The encoder's short name is one whose delay and padding the converter honours.
    bool honoured = false;
};

// The length of the ID3v2 tag at the start of `head` (its header and footer included), 0
// when `head` does not start with one. Needs the tag's first ten bytes.
std::size_t Id3v2Length(std::string_view head);

// The length header of the first MPEG audio layer III frame of `bytes` (which begin after any
// ID3v2 tag); nothing when that frame is no length header or carries no delay and padding.
std::optional<Mp3InfoTag> FindInfoTag(std::string_view bytes);

// CRC-16 (polynomial 0x8005, reflected, starting at 0) as the header's own check sum.
std::uint16_t InfoTagCrc(std::string_view bytes);

// Writes `delay` and `padding` (each kept to 0..4095) into the header found in `bytes`, and
// its check sum afresh.
void SetEncoderPadding(std::string& bytes, const Mp3InfoTag& tag, int delay, int padding);

// How much of an MP3's stated length its player drops (the encoder's delay and padding that
// its header claims, where the converter honours them), in seconds; 0 for a file without
// such a header, or that cannot be read.
double Mp3TrimmedSeconds(const std::string& path);

// Gives the MP3 pieces cut by stream copy from `input`, in their order, the delay and padding
// that drop no real audio: the first piece keeps the input's delay, the last its padding, the
// others claim none. A file without such a header is left as it is. Empty, else why a piece
// could not be written.
std::string FinishMp3Pieces(const std::string& input, const std::vector<std::string>& pieces);

} // namespace brisquel
