#include "engine/vorbis_piece_tagging.h"

#include "engine/cover_art.h"
#include "engine/header_bytes.h"
#include "engine/ogg_packets.h"
#include "engine/ogg_page.h"
#include "engine/probed_input.h"
#include "engine/tag_dictionary.h"
#include "engine/vorbis_comment.h"

#include <algorithm>

namespace brisquel {

namespace {

constexpr std::size_t Chunk = 1 << 20;
constexpr std::uint8_t Continues = 1, Begins = 2, Ends = 4;
constexpr std::uint64_t NoGranule = ~std::uint64_t{0};

std::string SealedPage(std::uint8_t flags, std::uint64_t granule, std::uint32_t serial, std::uint32_t sequence,
                       std::string_view lacing, std::string_view body)
{
    std::string page("OggS\0", 5);
    page += static_cast<char>(flags);
    AppendLittleEndian(page, granule, 8);
    AppendLittleEndian(page, serial, 4);
    AppendLittleEndian(page, sequence, 4);
    AppendLittleEndian(page, 0, 4);
    page += static_cast<char>(lacing.size());
    page += lacing;
    page += body;
    SealOggPage(page);
    return page;
}

// The pages the converter's Ogg writer puts the header packets after the first on: one
// after another, a page full at 255 lacing values, the last one closed after them.
std::string HeaderPages(std::initializer_list<std::string_view> packets, std::uint32_t serial,
                        std::uint32_t& sequence)
{
    std::string pages, lacing, body;
    std::uint8_t flags = 0;
    bool packetEnds = false;
    const auto close = [&] {
        pages += SealedPage(flags, packetEnds ? 0 : NoGranule, serial, sequence++, lacing, body);
        lacing.clear();
        body.clear();
        flags = 0;
        packetEnds = false;
    };
    for (const std::string_view packet : packets) {
        const std::size_t total = packet.size() / 255 + 1;
        std::size_t at = 0;
        for (std::size_t i = 0; i < total;) {
            const std::size_t segments = std::min(total - i, 255 - lacing.size());
            if (i > 0 && lacing.empty())
                flags |= Continues;
            lacing.append(segments - 1, '\xFF');
            const std::size_t length = std::min(packet.size() - at, segments * 255);
            lacing += static_cast<char>(length - (segments - 1) * 255);
            body += packet.substr(at, length);
            at += length;
            i += segments;
            packetEnds = packetEnds || i == total;
            if (lacing.size() == 255)
                close();
        }
    }
    if (!lacing.empty())
        close();
    return pages;
}

// What the run writes in place of the comment packet `comments` (marker, vendor, comments,
// framing bit); nothing where it could write anything else.
std::optional<std::string> RunsComments(std::string_view comments, const PieceTags& own,
                                        const std::vector<std::string>& removed)
{
    if (comments.size() < 7 + 8 + 1 || comments.back() != '\x01')
        return std::nullopt;
    const std::string_view block = comments.substr(7, comments.size() - 8);
    const auto held = ReadVorbisComment(block);
    // The converter's name is only known from the piece it wrote.
    if (!held || !held->picture.empty() || TagValue(held->tags, "encoder").empty())
        return std::nullopt;
    const PieceTags tags = RunsTags(own, held->tags, removed);
    PieceTags written;
    for (const auto& [key, value] : tags) {
        // An empty value removes its tag; a NUL would end it, and "=" in a key moves the
        // value's start.
        if (key.empty() || value.empty() || key.find_first_of(std::string_view("=\0", 2)) != std::string::npos
            || value.find('\0') != std::string::npos)
            return std::nullopt;
        SetTag(written, VorbisCommentKey(key), value);
    }
    const std::string_view vendor = block.substr(4, LittleEndian(block, 0, 4));
    return "\x03vorbis" + WriteVorbisComment(vendor, written) + '\x01';
}

// The piece's header packets as its first bytes hold them, read as far as they reach.
std::optional<OggFirstPackets> ReadHeaders(int fd, std::size_t length, std::string& head)
{
    constexpr std::size_t FirstBytes = 64 * 1024;
    constexpr std::size_t MostBytes = MaxCoverBytes / 3 * 4 + 1024 * 1024;
    for (std::size_t bytes = FirstBytes;; bytes *= 4) {
        head = ReadAt(fd, std::min({bytes, MostBytes, length}), 0);
        bool more = false;
        auto headers = ReadOggFirstPackets(head, 3, more);
        if (headers || !more || head.size() >= length || bytes >= MostBytes)
            return headers;
    }
}

// Copies the audio pages from `at` in the piece to `copy`, numbered on from `sequence`, the
// last marked as the stream's end; false where they are not whole, intact pages of the one
// stream.
bool CopyAudioPages(int fd, std::size_t length, std::string buffer, std::size_t read, std::uint32_t serial,
                    std::uint32_t sequence, PieceReplacement& copy)
{
    std::string out, pending;
    bool continues = false; // the page before ends inside a packet
    bool ended = false;     // the page before ends the stream
    std::size_t at = 0;
    // Gives the page before its number and, when it is the last, the stream's end.
    const auto put = [&](bool last) {
        const std::uint8_t flags = static_cast<std::uint8_t>(pending[5]) | (last ? Ends : 0);
        if (LittleEndian(pending, 18, 4) != sequence || flags != static_cast<std::uint8_t>(pending[5])) {
            pending.replace(5, 1, 1, static_cast<char>(flags));
            std::string number;
            AppendLittleEndian(number, sequence, 4);
            pending.replace(18, 4, number);
            SealOggPage(pending);
        }
        ++sequence;
        out += pending;
    };
    for (;;) {
        const auto page = OggPageAt(buffer, at);
        if (!page) {
            // Bytes no page can be read from, however many follow, end the walk.
            if (read >= length || buffer.size() - at >= LongestOggPage)
                break;
            buffer.erase(0, at);
            at = 0;
            const std::string more = ReadAt(fd, std::min(Chunk, length - read), read);
            if (more.empty())
                return false;
            buffer += more;
            read += more.size();
            continue;
        }
        // A damaged page is the run's to read as its reader reads it.
        if (page->serial != serial || (page->flags & Begins) || ended || ((page->flags & Continues) != 0) != continues
            || !IntactOggPage(buffer, at, *page))
            return false;
        ended = page->flags & Ends;
        continues = page->segments > 0 && static_cast<unsigned char>(buffer[page->bodyStart - 1]) == 255;
        if (!pending.empty())
            put(false);
        pending.assign(buffer, at, page->end - at);
        at = page->end;
        if (out.size() >= Chunk) {
            if (!copy.write(out))
                return false;
            out.clear();
        }
    }
    if (at != buffer.size() || pending.empty() || continues)
        return false;
    put(true);
    copy.write(out);
    return true;
}

} // namespace

OwnTagging TagVorbisPiece(const std::string& piece, const PieceTags& own, const std::vector<std::string>& removed,
                          std::string& error)
{
    PieceReplacement copy(piece);
    const int in = copy.piece();
    const std::size_t length = copy.size();
    if (in < 0)
        return OwnTagging::LeftToRun;
    std::string head;
    const auto headers = ReadHeaders(in, length, head);
    const auto first = OggPageAt(head, 0);
    // The first page holds the identification alone, and the setup closes the last header
    // page: the audio starts a page of its own.
    std::optional<std::string> comments;
    if (headers && headers->endsWithPage && first && first->end == headers->firstPageEnd && first->packets == 1
        && static_cast<unsigned char>(head[first->bodyStart - 1]) != 255
        && headers->packets[0].starts_with("\x01vorbis") && headers->packets[1].starts_with("\x03vorbis")
        && headers->packets[2].starts_with("\x05vorbis"))
        comments = RunsComments(headers->packets[1], own, removed);
    if (!comments)
        return OwnTagging::LeftToRun;
    std::uint32_t sequence = 1;
    const std::string pages = HeaderPages({*comments, headers->packets[2]}, headers->serial, sequence);
    const bool whole = copy.write(std::string_view(head).substr(0, headers->firstPageEnd)) && copy.write(pages)
        && CopyAudioPages(in, length, head.substr(headers->end), head.size(), headers->serial, sequence, copy);
    return copy.finish(whole, error);
}

} // namespace brisquel
