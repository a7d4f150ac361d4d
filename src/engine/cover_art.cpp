/*
 * Finds and packs cover pictures and reads a FLAC file's own tags. ReadPicture and CoverBeside
 * accept only bytes that PictureMime recognises as JPEG or PNG. PictureComment wraps such a
 * picture in a FLAC picture block, with its size from SizeOf, and encodes the block with Base64.
 * ReadFlacInputTags walks a FLAC file's metadata blocks in order and gives nothing once any block
 * it needs cannot be read or taken.
 */
#include "engine/cover_art.h"

#include "engine/header_bytes.h"
#include "engine/vorbis_comment.h"
#include "input/file_io.h"

#include <algorithm>
#include <cstdint>
#include <dirent.h>
#include <fstream>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisquel {

namespace {

struct PictureSize
{
    std::uint32_t width = 0, height = 0, depth = 0;
};

// From a PNG's IHDR, or a JPEG's first start-of-frame marker; zeros where it says nothing.
PictureSize SizeOf(std::string_view picture)
{
    PictureSize size;
    // A PNG's width, height, bit depth and colour type sit at bytes 16, 20, 24 and 25, so 26 bytes
    // are needed. The colour type picks a multiplier from Channels, and types 7 and up give a
    // depth of 0.
    if (picture.size() >= 26 && picture.starts_with("\x89PNG")) {
        size.width = BigEndian(picture, 16, 4);
        size.height = BigEndian(picture, 20, 4);
        static constexpr std::uint32_t Channels[] = {1, 0, 3, 1, 2, 0, 4};
        const unsigned type = static_cast<unsigned char>(picture[25]);
        size.depth = static_cast<unsigned char>(picture[24]) * (type < 7 ? Channels[type] : 0);
        return size;
    }
    // JPEG segments are walked from just past the two-byte start marker. A segment's length counts
    // its own two bytes, so the next marker lies 2 + length further on. The walk stops at a byte
    // other than 0xff, or with fewer than ten bytes left, and then leaves the size at zeros.
    std::size_t at = 2;
    while (at + 9 < picture.size() && static_cast<unsigned char>(picture[at]) == 0xff) {
        const unsigned marker = static_cast<unsigned char>(picture[at + 1]);
        const std::size_t length = BigEndian(picture, at + 2, 2);
        // In the frame header the precision is at +4, the height at +5, the width at +7 and the
        // component count at +9; depth is precision times components.
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc) {
            size.height = BigEndian(picture, at + 5, 2);
            size.width = BigEndian(picture, at + 7, 2);
            size.depth = static_cast<unsigned char>(picture[at + 4]) * static_cast<unsigned char>(picture[at + 9]);
            break;
        }
        at += 2 + length;
    }
    return size;
}

// Each 3 bytes become 4 digits. A short last group is zero-filled and padded with '=', so the
// single byte 0x4d gives group 0x4d0000 and the text "TQ==".
std::string Base64(std::string_view bytes)
{
    static constexpr char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const std::uint32_t group = BigEndian(bytes, i, 1) << 16 | (left > 1 ? BigEndian(bytes, i + 1, 1) << 8 : 0)
            | (left > 2 ? BigEndian(bytes, i + 2, 1) : 0);
        text += Digits[group >> 18];
        text += Digits[(group >> 12) & 63];
        text += left > 1 ? Digits[(group >> 6) & 63] : '=';
        text += left > 2 ? Digits[group & 63] : '=';
    }
    return text;
}

} // namespace

std::string PictureMime(std::string_view head)
{
    if (head.starts_with("\xff\xd8\xff"))
        return "image/jpeg";
    if (head.starts_with("\x89PNG\r\n\x1a\n"))
        return "image/png";
    return {};
}

// Nothing unless the size is from 1 to MaxCoverBytes, every byte of it is read, and PictureMime
// knows the bytes.
std::optional<std::string> ReadPicture(const std::string& path)
{
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return std::nullopt;
    struct stat info{};
    std::optional<std::string> picture;
    if (fstat(fd, &info) == 0 && info.st_size > 0 && static_cast<std::size_t>(info.st_size) <= MaxCoverBytes) {
        std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        if (got == bytes.size() && !PictureMime(bytes).empty())
            picture = std::move(bytes);
    }
    close(fd);
    return picture;
}

std::optional<std::string> CoverBeside(const std::string& input)
{
    const std::size_t slash = input.rfind('/');
    // "a.flac" looks in ".", "music/a.flac" in "music", and "/a.flac" in "/", because max keeps
    // the slash at 0.
    const std::string folder = slash == std::string::npos ? "." : input.substr(0, std::max<std::size_t>(slash, 1));
    static constexpr const char* Names[] = {"cover.jpg", "folder.jpg", "front.jpg"};
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return std::nullopt;
    // One pass over the folder keeps, for each name, the first entry that matches it ignoring
    // case. The candidates are then tried in the order of Names, and the first one ReadPicture
    // accepts is returned.
    std::string found[std::size(Names)];
    while (const dirent* entry = readdir(dir)) {
        for (std::size_t i = 0; i < std::size(Names); ++i) {
            if (found[i].empty() && strcasecmp(entry->d_name, Names[i]) == 0)
                found[i] = folder + "/" + entry->d_name;
        }
    }
    closedir(dir);
    for (const std::string& path : found) {
        if (!path.empty() && ReadPicture(path))
            return path;
    }
    return std::nullopt;
}

std::string PictureComment(std::string_view picture)
{
    const std::string mime = PictureMime(picture);
    if (mime.empty())
        return {};
    const PictureSize size = SizeOf(picture);
    std::string block;
    AppendBigEndian(block, 3, 4); // the front cover
    AppendBigEndian(block, static_cast<std::uint32_t>(mime.size()), 4);
    block += mime;
    AppendBigEndian(block, 0, 4); // no description
    AppendBigEndian(block, size.width, 4);
    AppendBigEndian(block, size.height, 4);
    AppendBigEndian(block, size.depth, 4);
    AppendBigEndian(block, 0, 4); // not indexed
    AppendBigEndian(block, static_cast<std::uint32_t>(picture.size()), 4);
    block += picture;
    return Base64(block);
}

std::optional<InputTags> ReadFlacInputTags(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    char marker[4];
    if (!file.read(marker, 4) || std::string_view(marker, 4) != "fLaC")
        return std::nullopt;
    InputTags found;
    bool comments = false;
    // Blocks are read until one whose header has the top bit set. The low 7 bits give the type and
    // the next 3 bytes the length; types other than 4 and 6 are skipped by seeking.
    for (bool last = false; !last;) {
        char head[4];
        if (!file.read(head, 4))
            return std::nullopt;
        last = (static_cast<unsigned char>(head[0]) & 0x80) != 0;
        const unsigned type = static_cast<unsigned char>(head[0]) & 0x7f;
        const std::size_t length = BigEndian(std::string_view(head, 4), 1, 3);
        if (type != 4 && type != 6) {
            file.seekg(static_cast<std::streamoff>(length), std::ios::cur);
            continue;
        }
        if (length > MaxCoverBytes + 4096)
            return std::nullopt;
        std::string block(length, '\0');
        if (!file.read(block.data(), static_cast<std::streamsize>(length)))
            return std::nullopt;
        if (type == 4) {
            // A second comment block is read by the converter too.
            auto read = comments ? std::nullopt : ReadVorbisComment(block);
            // A second comment block, or one that ReadVorbisComment rejects, makes the whole file
            // give nothing.
            if (!read)
                return std::nullopt;
            comments = true;
            found.tags = std::move(read->tags);
            // A picture carried in the comments is kept as type 3 when it is marked a front cover,
            // else as type 0.
            if (!read->picture.empty())
                KeepPicture(found, {read->frontCover ? 3u : 0u, {}, read->picture});
        } else {
            const auto picture = ReadFlacPicture(block);
            if (!picture || !KnownPictureMime(picture->mime))
                return std::nullopt;
            KeepPicture(found, *picture);
        }
    }
    return found;
}

} // namespace brisquel
