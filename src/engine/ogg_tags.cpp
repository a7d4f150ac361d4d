/*
 * Pulls the comment block out of an Ogg Vorbis or Opus file. It takes the first two packets,
 * recognises the codec from the identification packet, strips the codec prefix from the comment
 * packet and hands the rest to ReadVorbisComment. ReadOggInputTags retries with larger reads until
 * that succeeds or cannot.
 */
#include "engine/ogg_tags.h"

#include "engine/cover_art.h"
#include "engine/header_bytes.h"
#include "engine/ogg_packets.h"
#include "engine/vorbis_comment.h"

#include <algorithm>

namespace brisquel {

std::optional<InputTags> ReadOggTags(std::string_view head, bool& more)
{
    const auto first = ReadOggFirstPackets(head, 2, more);
    if (!first)
        return std::nullopt;
    std::string_view ident = first->packets[0], comments = first->packets[1];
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
    // Four thirds of MaxCoverBytes is the size a picture takes as base64 text in a comment; the
    // extra mebibyte covers the rest of the headers.
    constexpr std::size_t MostBytes = MaxCoverBytes / 3 * 4 + 1024 * 1024;
    // Read sizes grow 64 KiB, 256 KiB, 1 MiB and so on, with the last read clipped to MostBytes.
    for (std::size_t bytes = FirstBytes;; bytes *= 4) {
        const auto ends = ReadFileEnds(path, std::min(bytes, MostBytes), 0);
        if (!ends)
            return std::nullopt;
        bool more = false;
        auto tags = ReadOggTags(ends->head, more);
        // Stops once tags are found, nothing more is wanted, the whole file was read, or the cap
        // was reached. Only the case of more being set with room left loops again.
        if (tags || !more || ends->head.size() >= ends->size || bytes >= MostBytes)
            return tags;
    }
}

} // namespace brisquel
