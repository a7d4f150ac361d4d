#include "engine/ogg_header.h"

#include "engine/header_bytes.h"

#include <array>

namespace brisquel {

namespace {

// The first audio page is looked for this far into the file; the last page is never
// longer than its header, 255 lacing values and 255 times 255 bytes.
constexpr std::size_t HeadBytes = 64 * 1024;
constexpr std::size_t TailBytes = 27 + 255 + 255 * 255;
constexpr std::uint8_t Begins = 2;
constexpr std::uint8_t Ends = 4;

struct Page
{
    std::uint8_t flags = 0;
    std::uint64_t granule = 0;
    std::uint32_t serial = 0;
    std::size_t packets = 0; // ending on this page
    std::size_t bodyStart = 0;
    std::size_t end = 0;
};

std::optional<Page> PageAt(std::string_view bytes, std::size_t at)
{
    if (at > bytes.size() || bytes.size() - at < 27 || bytes.substr(at, 4) != "OggS" || bytes[at + 4] != 0)
        return std::nullopt;
    const std::size_t segments = static_cast<unsigned char>(bytes[at + 26]);
    if (bytes.size() - at < 27 + segments)
        return std::nullopt;
    Page page;
    page.flags = static_cast<std::uint8_t>(bytes[at + 5]);
    page.granule = LittleEndian(bytes, at + 6, 8);
    page.serial = static_cast<std::uint32_t>(LittleEndian(bytes, at + 14, 4));
    page.bodyStart = at + 27 + segments;
    std::size_t length = 0;
    for (std::size_t i = 0; i < segments; ++i) {
        const unsigned lacing = static_cast<unsigned char>(bytes[at + 27 + i]);
        length += lacing;
        page.packets += lacing < 255 ? 1 : 0;
    }
    if (bytes.size() - page.bodyStart < length)
        return std::nullopt;
    page.end = page.bodyStart + length;
    return page;
}

// The page's own check sum: CRC-32 of polynomial 0x04C11DB7, unreflected, from 0, over the
// page with the sum's field taken as zeros.
bool IntactPage(std::string_view bytes, std::size_t at, const Page& page)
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
    for (std::size_t i = at; i < page.end; ++i) {
        const unsigned char byte = i >= at + 22 && i < at + 26 ? 0 : static_cast<unsigned char>(bytes[i]);
        crc = (crc << 8) ^ Table[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc == LittleEndian(bytes, at + 22, 4);
}

constexpr std::uint64_t NoGranule = ~std::uint64_t{0};

} // namespace

std::optional<OggVorbisLength> ReadOggVorbisLength(std::string_view head, std::string_view tail)
{
    const auto first = PageAt(head, 0);
    if (!first || first->flags != Begins || first->packets != 1)
        return std::nullopt;
    const std::string_view ident = head.substr(first->bodyStart, first->end - first->bodyStart);
    if (ident.size() < 30 || ident.substr(0, 7) != "\x01vorbis" || LittleEndian(ident, 7, 4) != 0)
        return std::nullopt;
    OggVorbisLength length;
    length.channels = static_cast<unsigned char>(ident[11]);
    length.rate = static_cast<int>(LittleEndian(ident, 12, 4) & 0x7FFFFFFF);
    const unsigned longBlockBits = static_cast<unsigned char>(ident[28]) >> 4;
    if (length.channels == 0 || length.rate == 0 || longBlockBits < 6 || longBlockBits > 13)
        return std::nullopt;

    // Every page up to the first with audio belongs to this stream, and that one ends no
    // later than its packets can reach from 0.
    std::optional<Page> page = first;
    for (;;) {
        page = PageAt(head, page->end);
        if (!page || page->serial != first->serial || (page->flags & Begins))
            return std::nullopt;
        if (page->granule == NoGranule || page->granule == 0)
            continue;
        if (page->granule > page->packets * (std::uint64_t{1} << longBlockBits) / 2)
            return std::nullopt;
        break;
    }

    // The last page: the one that ends exactly where the file does.
    for (std::size_t at = tail.size() >= 27 ? tail.size() - 27 : std::string_view::npos;
         at != std::string_view::npos; at = at == 0 ? std::string_view::npos : at - 1) {
        if (tail[at] != 'O')
            continue;
        const auto last = PageAt(tail, at);
        if (!last || last->end != tail.size())
            continue;
        if (!IntactPage(tail, at, *last) || last->serial != first->serial || !(last->flags & Ends)
            || last->granule == NoGranule || last->granule == 0 || last->granule >= (std::uint64_t{1} << 62))
            return std::nullopt;
        length.samples = last->granule;
        return length;
    }
    return std::nullopt;
}

std::optional<OggVorbisLength> ReadOggVorbisLengthFile(const std::string& path)
{
    const auto ends = ReadFileEnds(path, HeadBytes, TailBytes);
    return ends ? ReadOggVorbisLength(ends->head, ends->tail) : std::nullopt;
}

} // namespace brisquel
