/*
 * Parses Ogg page headers out of a byte buffer, computes a page's check sum, and writes or
 * verifies it. OggPageAt checks bounds and returns offsets into the caller's bytes. IntactOggPage
 * then sums the span from the capture pattern to page.end. SealOggPage rewrites the four stored
 * check-sum bytes of a page built in memory.
 */
#include "engine/ogg_page.h"

#include "engine/header_bytes.h"

#include <array>

namespace brisquel {

std::optional<OggPage> OggPageAt(std::string_view bytes, std::size_t at)
{
    // The fixed header is 27 bytes, and the version byte after the capture pattern must be zero.
    // Testing at > size first keeps size - at from wrapping.
    if (at > bytes.size() || bytes.size() - at < 27 || bytes.substr(at, 4) != "OggS" || bytes[at + 4] != 0)
        return std::nullopt;
    const std::size_t segments = static_cast<unsigned char>(bytes[at + 26]);
    if (bytes.size() - at < 27 + segments)
        return std::nullopt;
    OggPage page;
    page.flags = static_cast<std::uint8_t>(bytes[at + 5]);
    page.granule = LittleEndian(bytes, at + 6, 8);
    page.serial = static_cast<std::uint32_t>(LittleEndian(bytes, at + 14, 4));
    page.lacingStart = at + 27;
    page.segments = segments;
    page.bodyStart = at + 27 + segments;
    std::size_t length = 0;
    for (std::size_t i = 0; i < segments; ++i) {
        const unsigned lacing = static_cast<unsigned char>(bytes[at + 27 + i]);
        length += lacing;
        // A lacing value below 255 closes a packet. A page whose last value is 255 therefore
        // leaves its final packet to continue on the next page, and that packet is not counted
        // here.
        page.packets += lacing < 255 ? 1 : 0;
    }
    if (bytes.size() - page.bodyStart < length)
        return std::nullopt;
    page.end = page.bodyStart + length;
    return page;
}

std::uint32_t OggPageChecksum(std::string_view page)
{
    static const std::array<std::uint32_t, 256> Table = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            table[i] = r;
        }
        return table;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        // Bytes 22 to 25 hold the stored sum, so they are hashed as zeros. That lets the same
        // function both check a sealed page and seal a fresh one.
        const unsigned char byte = i >= 22 && i < 26 ? 0 : static_cast<unsigned char>(page[i]);
        crc = (crc << 8) ^ Table[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

void SealOggPage(std::string& page)
{
    const std::uint32_t crc = OggPageChecksum(page);
    for (std::size_t i = 0; i < 4; ++i)
        page[22 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
}

bool IntactOggPage(std::string_view bytes, std::size_t at, const OggPage& page)
{
    // The page must come from OggPageAt on the same bytes and offset, since its end bounds the
    // summed span.
    return OggPageChecksum(bytes.substr(at, page.end - at)) == LittleEndian(bytes, at + 22, 4);
}

} // namespace brisquel
