#include "engine/id3_writer.h"

#include "engine/cover_art.h"
#include "engine/header_bytes.h"
#include "engine/tag_dictionary.h"
#include "input/utf8_text.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace brisquel {

namespace {

// The converter's names for the frames of both versions, by its own key names.
constexpr std::pair<std::string_view, std::string_view> FrameOfKey[] = {
    {"album", "TALB"},        {"composer", "TCOM"},  {"genre", "TCON"},  {"copyright", "TCOP"},
    {"encoded_by", "TENC"},   {"title", "TIT2"},     {"language", "TLAN"}, {"artist", "TPE1"},
    {"album_artist", "TPE2"}, {"performer", "TPE3"}, {"disc", "TPOS"},   {"publisher", "TPUB"},
    {"track", "TRCK"},        {"encoder", "TSSE"},   {"lyrics", "USLT"},
};

// Text frames it writes under their own name in a version 2.3 tag; any other key goes into
// a TXXX frame that names it.
constexpr std::string_view TextFrames[] = {
    "TALB", "TBPM", "TCOM", "TCON", "TCOP", "TDLY", "TENC", "TEXT", "TFLT", "TIT1", "TIT2", "TIT3",
    "TKEY", "TLAN", "TLEN", "TMED", "TOAL", "TOFN", "TOLY", "TOPE", "TOWN", "TPE1", "TPE2", "TPE3",
    "TPE4", "TPOS", "TPUB", "TRCK", "TRSN", "TRSO", "TSRC", "TSSE", "TDAT", "TIME", "TORY", "TRDA",
    "TSIZ", "TYER",
};

constexpr std::size_t Padding = 10;
constexpr unsigned FrontCover = 3;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A date that starts with digits (a year, YYYY-MM-DD) becomes TYER, with TDAT (DDMM) where
// a month and day follow; any other stays as it is.
PieceTags SplitDates(const PieceTags& tags)
{
    PieceTags split;
    for (const auto& [key, value] : tags) {
        if (!SameIgnoringAsciiCase(key, "date")) {
            SetTag(split, key, value);
            continue;
        }
        std::size_t i = 0;
        while (i < value.size() && IsDigit(value[i]))
            ++i;
        if (i < value.size() && value[i] != '-') {
            SetTag(split, key, value);
            continue;
        }
        SetTag(split, "TYER", value.substr(0, 4));
        const std::string_view rest = std::string_view(value).substr(i);
        const auto at = [&rest](std::size_t k) { return k < rest.size() ? rest[k] : '\0'; };
        if (at(0) == '-' && at(1) >= '0' && at(1) <= '1' && IsDigit(at(2)) && at(3) == '-' && at(4) >= '0'
            && at(4) <= '3' && IsDigit(at(5)) && (at(6) == '\0' || at(6) == ' '))
            SetTag(split, "TDAT", std::string(rest.substr(4, 2)) + std::string(rest.substr(1, 2)));
    }
    return split;
}

bool Ascii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void PutUnit(std::string& bytes, std::uint32_t unit)
{
    bytes += static_cast<char>(unit & 0xff);
    bytes += static_cast<char>(unit >> 8);
}

// `text` as ISO-8859-1 (ASCII only) or as UTF-16 little-endian behind its byte order mark,
// with its terminator.
void PutString(std::string& bytes, std::string_view text, bool wide)
{
    if (!wide) {
        bytes.append(text);
        bytes += '\0';
        return;
    }
    PutUnit(bytes, 0xfeff);
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t code = *DecodeUtf8(text, pos);
        if (code < 0x10000) {
            PutUnit(bytes, code);
        } else {
            PutUnit(bytes, 0xd800 + ((code - 0x10000) >> 10));
            PutUnit(bytes, 0xdc00 + ((code - 0x10000) & 0x3ff));
        }
    }
    PutUnit(bytes, 0);
}

void PutFrame(std::string& tag, std::string_view id, std::string_view body)
{
    tag.append(id);
    AppendBigEndian(tag, static_cast<std::uint32_t>(body.size()), 4);
    tag.append(2, '\0');
    tag.append(body);
}

// A text frame of one string, or a TXXX frame of its description and value; UTF-16 for both
// where either is not ASCII.
void PutTextFrame(std::string& tag, std::string_view id, std::string_view first,
                  std::optional<std::string_view> second = std::nullopt)
{
    const bool wide = !Ascii(first) || (second && !Ascii(*second));
    std::string body(1, wide ? '\1' : '\0');
    PutString(body, first, wide);
    if (second)
        PutString(body, *second, wide);
    PutFrame(tag, id, body);
}

bool Writable(std::string_view text)
{
    return !text.empty() && text.find('\0') == std::string_view::npos && IsUtf8(text);
}

} // namespace

std::optional<std::string> ConverterId3v23Tag(const PieceTags& tags, std::string_view picture)
{
    PieceTags named;
    for (const auto& [key, value] : tags) {
        // The writer rewrites a creation time, and makes private frames of these keys.
        if (!Writable(key) || !Writable(value) || SameIgnoringAsciiCase(key, "creation_time")
            || key.starts_with("id3v2_priv."))
            return std::nullopt;
        std::string_view frame = key;
        for (const auto& [generic, native] : FrameOfKey) {
            if (SameIgnoringAsciiCase(key, generic)) {
                frame = native;
                break;
            }
        }
        SetTag(named, frame, value);
    }
    std::string mime;
    if (!picture.empty() && (mime = PictureMime(picture)).empty())
        return std::nullopt;
    std::string tag = "ID3";
    tag += std::string("\3\0\0", 3);
    tag.append(4, '\0');
    for (const auto& [key, value] : SplitDates(named)) {
        if (std::find(std::begin(TextFrames), std::end(TextFrames), key) != std::end(TextFrames))
            PutTextFrame(tag, key, value);
        else
            PutTextFrame(tag, "TXXX", key, value);
    }
    if (!picture.empty()) {
        std::string body(1, '\0');
        body += mime;
        body += '\0';
        body += static_cast<char>(FrontCover);
        body += '\0';
        body.append(picture);
        PutFrame(tag, "APIC", body);
    }
    tag.append(Padding, '\0');
    const std::size_t size = tag.size() - 10;
    if (size >= std::size_t{1} << 28)
        return std::nullopt;
    for (int i = 0; i < 4; ++i)
        tag[6 + i] = static_cast<char>(size >> (21 - 7 * i) & 0x7f);
    return tag;
}

} // namespace brisquel
