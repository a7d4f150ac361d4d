#include "engine/ogg_header.h"

#include "engine/header_bytes.h"
#include "engine/ogg_page.h"

namespace brisquel {

namespace {

// The first audio page is looked for this far into the file; the last page is never
// longer than its header, 255 lacing values and 255 times 255 bytes.
constexpr std::size_t HeadBytes = 64 * 1024;
constexpr std::size_t TailBytes = LongestOggPage;
constexpr std::uint8_t Begins = 2;
constexpr std::uint8_t Ends = 4;

constexpr std::uint64_t NoGranule = ~std::uint64_t{0};

// The stream's facts from its first packet, and the most samples one packet can hold; the
// pre-skip in `skip`.
std::optional<OggLength> IdentOf(std::string_view ident, std::uint64_t& mostPerPacket, std::uint64_t& skip)
{
    OggLength length;
    skip = 0;
    if (ident.size() >= 30 && ident.substr(0, 7) == "\x01vorbis" && LittleEndian(ident, 7, 4) == 0) {
        length.codec = "vorbis";
        length.channels = static_cast<unsigned char>(ident[11]);
        length.rate = static_cast<int>(LittleEndian(ident, 12, 4) & 0x7FFFFFFF);
        const unsigned longBlockBits = static_cast<unsigned char>(ident[28]) >> 4;
        if (longBlockBits < 6 || longBlockBits > 13)
            return std::nullopt;
        mostPerPacket = (std::uint64_t{1} << longBlockBits) / 2;
    } else if (ident.size() >= 19 && ident.substr(0, 8) == "OpusHead" && (ident[8] & 0xF0) == 0) {
        length.codec = "opus";
        length.channels = static_cast<unsigned char>(ident[9]);
        length.rate = 48000;
        skip = LittleEndian(ident, 10, 2);
        mostPerPacket = 5760; // 120 ms
    } else {
        return std::nullopt;
    }
    if (length.channels == 0 || length.rate == 0)
        return std::nullopt;
    return length;
}

} // namespace

std::optional<OggLength> ReadOggLength(std::string_view head, std::string_view tail)
{
    const auto first = OggPageAt(head, 0);
    if (!first || first->flags != Begins || first->packets != 1)
        return std::nullopt;
    std::uint64_t mostPerPacket = 0, skip = 0;
    auto length = IdentOf(head.substr(first->bodyStart, first->end - first->bodyStart), mostPerPacket, skip);
    if (!length)
        return std::nullopt;

    // Every page up to the first with audio belongs to this stream, and that one ends no
    // later than its packets can reach from 0.
    std::optional<OggPage> page = first;
    for (;;) {
        page = OggPageAt(head, page->end);
        if (!page || page->serial != first->serial || (page->flags & Begins))
            return std::nullopt;
        if (page->granule == NoGranule || page->granule == 0)
            continue;
        if (page->granule > page->packets * mostPerPacket)
            return std::nullopt;
        break;
    }

    // The last page: the one that ends exactly where the file does.
    for (std::size_t at = tail.size() >= 27 ? tail.size() - 27 : std::string_view::npos;
         at != std::string_view::npos; at = at == 0 ? std::string_view::npos : at - 1) {
        if (tail[at] != 'O')
            continue;
        const auto last = OggPageAt(tail, at);
        if (!last || last->end != tail.size())
            continue;
        if (!IntactOggPage(tail, at, *last) || last->serial != first->serial || !(last->flags & Ends)
            || last->granule == NoGranule || last->granule <= skip || last->granule >= (std::uint64_t{1} << 62))
            return std::nullopt;
        length->samples = last->granule - skip;
        return length;
    }
    return std::nullopt;
}

std::optional<OggLength> ReadOggLengthFile(const std::string& path)
{
    const auto ends = ReadFileEnds(path, HeadBytes, TailBytes);
    return ends ? ReadOggLength(ends->head, ends->tail) : std::nullopt;
}

} // namespace brisquel
