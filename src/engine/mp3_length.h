#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brisquel {

// What an MP3's length header (Xing, Info or VBRI in its first frame) states.
struct Mp3Length
{
    int rate = 0; // Hz, never 0
    int channels = 0;
    std::uint64_t samples = 0; // per channel, the encoder's delay and padding included; never 0
};

// The length that the first frame of `audio` (the bytes where the audio starts, behind any
// ID3v2 tag) states, as the converter reads it: nothing unless a layer III frame that the
// next one follows starts right there and holds a frame count, or when the byte count it
// also states is off the `audioBytes` left in the file by more than a sixteenth (the
// converter then guesses from the bitrate instead). Without such a header the length is
// not guessed from the file's size: a variable bitrate would make it wrong.
std::optional<Mp3Length> ReadMp3Length(std::string_view audio, std::uint64_t audioBytes);

// The same for a file; nothing when it cannot be read.
std::optional<Mp3Length> ReadMp3LengthFile(const std::string& path);

} // namespace brisquel
