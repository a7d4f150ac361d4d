#include "engine/ogg_tags.h"

#include "engine/cover_art.h"
#include "engine/header_bytes.h"
#include "engine/ogg_page.h"
#include "engine/vorbis_comment.h"

#include <algorithm>

namespace brisquel {

std::optional<InputTags> ReadOggTags(std::string_view head, bool& more)
{
    more = false;
    std::string packets[2];
    std::size_t done = 0; // packets complete
    std::uint32_t serial = 0;
    std::size_t at = 0;
    while (done < 2) {
        const auto page = OggPageAt(head, at);
        if (!page) {
            // A page the bytes read end in may be whole in the file.
            more = head.size() - at < 27 + 255 + 255 * 255;
            return std::nullopt;
        }
        if (!IntactOggPage(head, at, *page))
            return std::nullopt;
        // The stream's first page holds its first packet alone; every page after it up to
        // the comments is the same stream's, continuing where the last one stopped.
        const bool first = at == 0;
        if (first ? page->flags != 2 : (page->serial != serial || (page->flags & 2)))
            return std::nullopt;
        if (!first && ((page->flags & 1) != 0) != !packets[done].empty())
            return std::nullopt;
        serial = page->serial;
        std::size_t body = page->bodyStart;
        for (std::size_t i = 0; i < page->segments; ++i) {
            const std::size_t lacing = static_cast<unsigned char>(head[page->lacingStart + i]);
            if (done == 2)
                break;
            packets[done].append(head.substr(body, lacing));
            body += lacing;
            if (lacing < 255)
                ++done;
        }
        if (first && done != 1)
            return std::nullopt;
        at = page->end;
    }
    std::string_view ident = packets[0], comments = packets[1];
    std::optional<InputTags> tags;
    // A Vorbis comment packet ends with a framing bit after the comments.
    if (ident.starts_with("\x01vorbis") && comments.starts_with("\x03vorbis") && comments.size() > 7)
        tags = ReadVorbisComment(comments.substr(7, comments.size() - 8));
    else if (ident.starts_with("OpusHead") && comments.starts_with("OpusTags"))
        tags = ReadVorbisComment(comments.substr(8));
    if (tags)
        tags->inStream = true;
    return tags;
}

std::optional<InputTags> ReadOggInputTags(const std::string& path)
{
    // Enough for the comments of most files; one with a picture needs more.
    constexpr std::size_t FirstBytes = 64 * 1024;
    constexpr std::size_t MostBytes = MaxCoverBytes / 3 * 4 + 1024 * 1024;
    for (std::size_t bytes = FirstBytes;; bytes *= 4) {
        const auto ends = ReadFileEnds(path, std::min(bytes, MostBytes), 0);
        if (!ends)
            return std::nullopt;
        bool more = false;
        auto tags = ReadOggTags(ends->head, more);
        if (tags || !more || ends->head.size() >= ends->size || bytes >= MostBytes)
            return tags;
    }
}

} // namespace brisquel
