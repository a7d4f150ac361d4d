#include "engine/wav_tags.h"

#include "engine/header_bytes.h"
#include "input/utf8_text.h"

#include <algorithm>
#include <array>

namespace brisquel {

namespace {

// An INFO list larger than this is not a list of names: the probe reads it.
constexpr std::uint32_t MostInfoBytes = 1024 * 1024;

// The converter's names for the INFO items it knows; any other item keeps its own.
constexpr std::array<std::pair<std::string_view, std::string_view>, 13> InfoNames{{
    {"IART", "artist"},
    {"ICMT", "comment"},
    {"ICOP", "copyright"},
    {"ICRD", "date"},
    {"IGNR", "genre"},
    {"ILNG", "language"},
    {"INAM", "title"},
    {"IPRD", "album"},
    {"IPRT", "track"},
    {"ITRK", "track"},
    {"ISFT", "encoder"},
    {"ISMP", "timecode"},
    {"ITCH", "encoded_by"},
}};

std::string NameOf(std::string_view id)
{
    const auto known = std::find_if(InfoNames.begin(), InfoNames.end(), [&](const auto& name) { return name.first == id; });
    return std::string(known == InfoNames.end() ? id : known->second);
}

bool PlainId(std::string_view id)
{
    return std::all_of(id.begin(), id.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// The items of an INFO list's body (after "INFO"), added to `tags`; false where the probe
// must read them.
bool ReadInfoItems(std::string_view body, PieceTags& tags)
{
    std::size_t at = 0;
    while (at < body.size()) {
        if (body.size() - at < 8)
            return false;
        const std::string_view id = body.substr(at, 4);
        const std::uint64_t size = LittleEndian(body, at + 4, 4);
        if (size > body.size() - at - 8 || !PlainId(id))
            return false;
        std::string_view value = body.substr(at + 8, size);
        value = value.substr(0, value.find('\0'));
        if (value.empty() || !IsUtf8(value))
            return false;
        std::string name = NameOf(id);
        if (std::any_of(tags.begin(), tags.end(), [&](const auto& tag) { return tag.first == name; }))
            return false;
        tags.emplace_back(std::move(name), std::string(value));
        at += 8 + size + (size & 1);
    }
    return true;
}

} // namespace

std::optional<InputTags> ReadWavTags(const ByteSource& read, std::uint64_t fileSize)
{
    const std::string head = read(0, 12);
    if (head.size() < 12 || !head.starts_with("RIFF") || head.substr(8, 4) != "WAVE")
        return std::nullopt;
    InputTags found;
    bool sawData = false;
    std::uint64_t at = 12;
    // What is left after the last chunk is shorter than a chunk's header: the converter stops
    // there too.
    while (at <= fileSize && fileSize - at >= 8) {
        const std::string header = read(at, 8);
        if (header.size() < 8)
            return std::nullopt;
        const std::string_view id = std::string_view(header).substr(0, 4);
        const std::uint64_t size = LittleEndian(header, 4, 4);
        if (size > fileSize - at - 8)
            return std::nullopt;
        if (id == "LIST") {
            if (size < 4 || size > MostInfoBytes)
                return std::nullopt;
            const std::string list = read(at + 8, static_cast<std::size_t>(size));
            if (list.size() != size || !list.starts_with("INFO") || !ReadInfoItems(std::string_view(list).substr(4), found.tags))
                return std::nullopt;
        } else if (id == "data") {
            sawData = true;
        } else if (id != "fmt " && id != "fact" && id != "JUNK" && id != "junk" && id != "PAD ") {
            return std::nullopt;
        }
        at += 8 + size + (size & 1);
    }
    if (!sawData)
        return std::nullopt;
    return found;
}

std::optional<InputTags> ReadWavInputTags(const std::string& path)
{
    std::optional<InputTags> tags;
    UseRegularFile(path, [&](int fd, std::uint64_t size) {
        tags = ReadWavTags([fd](std::uint64_t offset, std::size_t length) { return ReadAt(fd, length, offset); }, size);
    });
    return tags;
}

} // namespace brisquel
