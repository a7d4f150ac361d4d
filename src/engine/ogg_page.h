#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brisquel {

// One Ogg page as its header describes it; offsets count from the start of the bytes read.
struct OggPage
{
    std::uint8_t flags = 0; // 1: continues a packet, 2: begins the stream, 4: ends it
    std::uint64_t granule = 0;
    std::uint32_t serial = 0;
    std::size_t packets = 0; // ending on this page
    std::size_t lacingStart = 0;
    std::size_t segments = 0;
    std::size_t bodyStart = 0;
    std::size_t end = 0;
};

// The most bytes a page can take: its header, 255 lacing values and 255 times 255 bytes.
inline constexpr std::size_t LongestOggPage = 27 + 255 + 255 * 255;

// The page whose capture pattern is at `at`: nothing unless its header and body lie wholly
// within `bytes`.
std::optional<OggPage> OggPageAt(std::string_view bytes, std::size_t at);

// The check sum of the page `page` (its whole bytes): CRC-32 of polynomial 0x04C11DB7,
// unreflected, from 0, with the sum's own field taken as zeros.
std::uint32_t OggPageChecksum(std::string_view page);

// Writes the check sum into the page `page` (its whole bytes).
void SealOggPage(std::string& page);

// Whether the page's own check sum holds.
bool IntactOggPage(std::string_view bytes, std::size_t at, const OggPage& page);

} // namespace brisquel
