// The bytes where an MP3's audio starts: any bytes. A length is read only from a frame that
// starts them and that the next one follows.

#include "engine/mp3_length.h"
#include "fuzz_support.h"

using namespace brisquel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = FuzzText(data, size);
    const auto length = ReadMp3Length(bytes, bytes.size());
    if (!length)
        return 0;
    FuzzCheck(static_cast<unsigned char>(bytes[0]) == 0xFF, "a length needs a frame at the start");
    FuzzCheck(length->rate >= 8000 && length->rate <= 48000, "a layer III rate");
    FuzzCheck(length->channels == 1 || length->channels == 2, "one or two channels");
    FuzzCheck(length->samples > 0 && length->samples <= std::uint64_t{0xFFFFFFFF} * 1152, "a frame count's samples");
    return 0;
}
