/*
 * Reads a Vorbis comment block into tags under the converter's key names plus one picture, and
 * writes tags back into such a block. Reading gives nothing for any block the converter would read
 * otherwise: chapter marks, repeated keys, or a picture that fails to decode or is not JPEG or
 * PNG. A picture comes as base64 in METADATA_BLOCK_PICTURE; FromBase64 decodes it and
 * ReadFlacPicture parses the bytes.
 */
#include "engine/vorbis_comment.h"

#include "engine/header_bytes.h"
#include "input/utf8_text.h"

#include <algorithm>
#include <array>
#include <vector>

namespace brisquel {

namespace {

// The converter's own names for these comments.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> Renamed{{
    {"ALBUMARTIST", "album_artist"},
    {"TRACKNUMBER", "track"},
    {"DISCNUMBER", "disc"},
    {"DESCRIPTION", "comment"},
}};

std::string_view ProbeKey(std::string_view key)
{
    // Matching is case-blind: "TrackNumber" gives "track"; "ARTIST" stays as it is.
    for (const auto& [native, generic] : Renamed) {
        if (SameIgnoringAsciiCase(key, native))
            return generic;
    }
    return key;
}

// Strict base64: whole groups of four, padding only at the end.
std::optional<std::string> FromBase64(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t group = 0;
        int padding = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            int digit = c >= 'A' && c <= 'Z' ? c - 'A'
                      : c >= 'a' && c <= 'z' ? c - 'a' + 26
                      : c >= '0' && c <= '9' ? c - '0' + 52
                      : c == '+'             ? 62
                      : c == '/'             ? 63
                                             : -1;
            // '=' counts only in the last group at its third or fourth place, and no digit may
            // follow it: a group ending "==" gives one byte, one '=' two.
            if (c == '=' && i + 4 == text.size() && j >= 2) {
                digit = 0;
                ++padding;
            } else if (digit < 0 || padding > 0) {
                return std::nullopt;
            }
            // Four 6-bit digits fill 24 bits, written out highest byte first.
            group = group << 6 | static_cast<std::uint32_t>(digit);
        }
        bytes += static_cast<char>(group >> 16);
        if (padding < 2)
            bytes += static_cast<char>((group >> 8) & 0xff);
        if (padding < 1)
            bytes += static_cast<char>(group & 0xff);
    }
    return bytes;
}

} // namespace

std::optional<FlacPicture> ReadFlacPicture(std::string_view block)
{
    // 32 bytes is the least a picture can be: type, two empty text lengths and the 20 bytes before
    // the data.
    if (block.size() < 32)
        return std::nullopt;
    FlacPicture picture;
    picture.kind = BigEndian(block, 0, 4);
    std::size_t at = 4;
    for (int text = 0; text < 2; ++text) { // the MIME type, then the description
        const std::size_t length = BigEndian(block, at, 4);
        if (length > block.size() - at - 4)
            return std::nullopt;
        if (text == 0)
            picture.mime = block.substr(at + 4, length);
        at += 4 + length;
    }
    if (block.size() - at < 20)
        return std::nullopt;
    // The 16 bytes before the data's length are skipped; the description is stepped over, not
    // kept.
    const std::size_t size = BigEndian(block, at + 16, 4);
    // An empty picture is refused, so a kept picture is never empty.
    if (size == 0 || size > block.size() - at - 20)
        return std::nullopt;
    picture.data = block.substr(at + 20, size);
    return picture;
}

bool KnownPictureMime(std::string_view mime)
{
    return SameIgnoringAsciiCase(mime, "image/jpeg") || SameIgnoringAsciiCase(mime, "image/jpg")
        || SameIgnoringAsciiCase(mime, "image/png");
}

void KeepPicture(InputTags& tags, const FlacPicture& picture)
{
    // The first picture is kept; only a front cover, kind 3, replaces a picture that is not one,
    // and later pictures never replace a front cover.
    if (tags.picture.empty() || (picture.kind == 3 && !tags.frontCover)) {
        tags.picture.assign(picture.data);
        tags.frontCover = picture.kind == 3;
    }
}

std::optional<InputTags> ReadVorbisComment(std::string_view block)
{
    if (block.size() < 8)
        return std::nullopt;
    const std::size_t vendor = LittleEndian(block, 0, 4);
    // The vendor must leave room for the 4-byte count after it.
    if (vendor > block.size() - 8)
        return std::nullopt;
    std::size_t at = 4 + vendor;
    const std::uint32_t count = LittleEndian(block, at, 4);
    at += 4;
    InputTags found;
    std::vector<std::string_view> rawKeys;
    for (std::uint32_t i = 0; i < count; ++i) {
        // The count is read from the block, so a huge one fails here on the first entry that runs
        // past the end.
        if (block.size() - at < 4)
            return std::nullopt;
        const std::size_t size = LittleEndian(block, at, 4);
        if (size > block.size() - at - 4)
            return std::nullopt;
        const std::string_view entry = block.substr(at + 4, size);
        at += 4 + size;
        const std::size_t equals = entry.find('=');
        // Entries without '=', without a key or without a value are skipped, not refused.
        if (equals == std::string_view::npos || equals == 0 || equals + 1 == entry.size())
            continue;
        const std::string_view key = entry.substr(0, equals);
        const std::string_view value = entry.substr(equals + 1);
        // Chapter marks (CHAPTER001=...) become chapters, not tags.
        if (key.size() >= 7 && SameIgnoringAsciiCase(key.substr(0, 7), "CHAPTER"))
            return std::nullopt;
        if (SameIgnoringAsciiCase(key, "METADATA_BLOCK_PICTURE")) {
            const auto bytes = FromBase64(value);
            const auto picture = bytes ? ReadFlacPicture(*bytes) : std::nullopt;
            if (!picture || !KnownPictureMime(picture->mime))
                return std::nullopt;
            KeepPicture(found, *picture);
            continue;
        }
        // The converter joins a key's values, and may join two that it renames alike.
        const std::string_view probeKey = ProbeKey(key);
        // rawKeys and found.tags grow together (pictures go into neither), so index k matches;
        // "ALBUMARTIST" after "album_artist", or "Artist" twice, refuses the block.
        for (std::size_t k = 0; k < rawKeys.size(); ++k) {
            if (SameIgnoringAsciiCase(rawKeys[k], key) || SameIgnoringAsciiCase(found.tags[k].first, probeKey))
                return std::nullopt;
        }
        rawKeys.push_back(key);
        found.tags.emplace_back(std::string(probeKey), std::string(value));
    }
    return found;
}

std::string VorbisCommentKey(std::string_view key)
{
    // The inverse of ProbeKey: "track" gives "TRACKNUMBER"; other keys keep their case.
    for (const auto& [native, generic] : Renamed) {
        if (SameIgnoringAsciiCase(key, generic))
            return std::string(native);
    }
    return std::string(key);
}

std::string WriteVorbisComment(std::string_view vendor, const PieceTags& tags)
{
    std::string block;
    AppendLittleEndian(block, vendor.size(), 4);
    block += vendor;
    AppendLittleEndian(block, tags.size(), 4);
    // Each entry is its 4-byte little-endian length, then "key=value", in the order of `tags`; no
    // picture is written.
    for (const auto& [key, value] : tags) {
        AppendLittleEndian(block, key.size() + 1 + value.size(), 4);
        block += key;
        block += '=';
        block += value;
    }
    return block;
}

} // namespace brisquel
