// The start of an MP3 as a file may hold it: any bytes. Finding the length header and writing
// its delay and padding must stay inside the bytes and change nothing but those fields and
// the check sum.

#include "engine/mp3_piece_header.h"
#include "fuzz_support.h"

#include <string>

using namespace brisquel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = FuzzText(data, size);
    if (const std::size_t id3 = Id3v2Length(bytes); id3 != 0)
        FuzzCheck(id3 >= 10 && id3 <= 10 + (std::size_t{1} << 28) + 10, "a tag's length is its header, size and footer");

    const auto tag = FindInfoTag(bytes);
    if (!tag)
        return 0;
    FuzzCheck(tag->frameStart + 4 < tag->paddingField && tag->paddingField + 3 <= tag->crcField
                  && tag->crcField + 2 <= bytes.size(),
              "the fields lie in order inside the bytes, behind the frame header");
    FuzzCheck(tag->delay >= 0 && tag->delay < 4096 && tag->padding >= 0 && tag->padding < 4096, "twelve bits each");

    // Claims out of range are kept to twelve bits.
    const int delay = size > 1 ? (data[0] << 8 | data[1]) - 1000 : 0;
    const int padding = size > 3 ? (data[2] << 8 | data[3]) * 2 : 4095;
    std::string written(bytes);
    SetEncoderPadding(written, *tag, delay, padding);
    FuzzCheck(written.size() == bytes.size(), "the length stays");
    const auto byteAt = [&](std::size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(written[at])); };
    const unsigned field = byteAt(tag->paddingField) << 16 | byteAt(tag->paddingField + 1) << 8 | byteAt(tag->paddingField + 2);
    const int wantDelay = delay < 0 ? 0 : delay > 4095 ? 4095 : delay;
    const int wantPadding = padding < 0 ? 0 : padding > 4095 ? 4095 : padding;
    FuzzCheck(static_cast<int>(field >> 12) == wantDelay && static_cast<int>(field & 0xFFF) == wantPadding,
              "the field holds the claims");
    const std::uint16_t crc =
        InfoTagCrc(std::string_view(written).substr(tag->frameStart, tag->crcField - tag->frameStart));
    FuzzCheck(byteAt(tag->crcField) == static_cast<unsigned>(crc >> 8) && byteAt(tag->crcField + 1) == (crc & 0xFFu),
              "the check sum covers the frame up to it");
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const bool field = (i >= tag->paddingField && i < tag->paddingField + 3) || (i >= tag->crcField && i < tag->crcField + 2);
        FuzzCheck(field || written[i] == bytes[i], "nothing else changes");
    }
    return 0;
}
