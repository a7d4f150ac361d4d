#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace brisquel {

// What an MPEG audio layer III frame header says.
struct FrameHeader
{
    bool mpeg1 = false;
    bool mono = false;
    int version = 0; // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    int rate = 0;
    int kbps = 0;
    std::size_t size = 0;
};

// The layer III frame header at `at`; nothing when the bytes there are none.
std::optional<FrameHeader> Layer3Header(std::string_view bytes, std::size_t at);

// Whether two headers belong to one stream.
bool SameStream(const FrameHeader& a, const FrameHeader& b);

// Samples per channel that one frame holds.
int SamplesPerFrame(const FrameHeader& header);

// Where a length header (Xing, Info) starts inside the frame: behind the side information.
std::size_t XingOffset(const FrameHeader& header);

// The first 64 KiB where the audio starts, behind at most four ID3v2 tags, and their
// offset in the file: the first frame is looked for this far behind the tags, as the
// converter does.
std::pair<std::string, std::size_t> Mp3AudioStart(int fd);

} // namespace brisquel
