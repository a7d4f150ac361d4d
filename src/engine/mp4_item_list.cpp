/*
 * Rebuilds an MP4 piece's item list as the converter's writer would emit it, from the piece's item
 * boxes, the `own` entries, the `removed` keys and a cover picture. The Items table fixes which
 * boxes are known and the order of the output. ConverterItemList first sorts the held boxes into
 * one slot per entry, then walks the table. The cover comes from `picture` and the tool from the
 * piece. Each other item is dropped when removed, rebuilt from the last matching `own` entry, or
 * otherwise copied, except a tempo. Anything it cannot reproduce exactly yields nothing.
 */
#include "engine/mp4_item_list.h"

#include "engine/header_bytes.h"
#include "engine/mp4_boxes.h"
#include "input/utf8_text.h"

#include <algorithm>
#include <array>

namespace brisquel {

namespace {

// How an item's value is written: text; the encoding tool; a number in 1 or 4 bytes; the
// cover; a number with its count (track, disc); a tempo in 2 bytes.
enum class ItemKind { Text, Tool, Byte, Word, Cover, Count, Tempo };

struct Item
{
    std::string_view box;
    std::string_view key;
    ItemKind kind;
};

// The writer's items in the order it writes them.
constexpr std::array<Item, 28> Items{{
    {"\xA9" "nam", "title", ItemKind::Text},
    {"\xA9" "ART", "artist", ItemKind::Text},
    {"aART", "album_artist", ItemKind::Text},
    {"\xA9" "wrt", "composer", ItemKind::Text},
    {"\xA9" "alb", "album", ItemKind::Text},
    {"\xA9" "day", "date", ItemKind::Text},
    {"\xA9" "too", "encoding_tool", ItemKind::Tool},
    {"\xA9" "cmt", "comment", ItemKind::Text},
    {"\xA9" "gen", "genre", ItemKind::Text},
    {"cprt", "copyright", ItemKind::Text},
    {"\xA9" "grp", "grouping", ItemKind::Text},
    {"\xA9" "lyr", "lyrics", ItemKind::Text},
    {"desc", "description", ItemKind::Text},
    {"ldes", "synopsis", ItemKind::Text},
    {"tvsh", "show", ItemKind::Text},
    {"tven", "episode_id", ItemKind::Text},
    {"tvnn", "network", ItemKind::Text},
    {"keyw", "keywords", ItemKind::Text},
    {"tves", "episode_sort", ItemKind::Word},
    {"tvsn", "season_number", ItemKind::Word},
    {"stik", "media_type", ItemKind::Byte},
    {"hdvd", "hd_video", ItemKind::Byte},
    {"pgap", "gapless_playback", ItemKind::Byte},
    {"cpil", "compilation", ItemKind::Byte},
    {"covr", "", ItemKind::Cover},
    {"trkn", "track", ItemKind::Count},
    {"disk", "disc", ItemKind::Count},
    {"tmpo", "tmpo", ItemKind::Tempo},
}};

// Type codes written in the data box: text, integer, JPEG cover and PNG cover.
constexpr std::uint32_t TextData = 1, NumberData = 0x15, JpegData = 13, PngData = 14;

// A data box holds the four-byte type, four zero bytes and then the value, wrapped in the item's
// own box.
std::string DataItem(std::string_view box, std::uint32_t type, std::string_view value)
{
    std::string data;
    AppendBigEndian(data, type, 4);
    AppendBigEndian(data, 0, 4);
    data += value;
    return Mp4BoxBytes(box, Mp4BoxBytes("data", data));
}

// A number the writer reads with atoi as it is written: plain digits, not too many.
std::optional<std::uint32_t> PlainNumber(std::string_view text)
{
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // At most nine digits keep the value below 2^32: 999,999,999 fits.
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), digit))
        return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : text)
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    return value;
}

// The item the writer makes of `value`; empty for none, nothing where unsure.
std::optional<std::string> ItemOf(const Item& item, std::string_view value)
{
    // An empty value, or one with a NUL byte, is treated as unsure, so the caller gives up.
    if (value.empty() || value.find('\0') != std::string_view::npos)
        return std::nullopt;
    if (item.kind == ItemKind::Text)
        return DataItem(item.box, TextData, value);
    std::string_view first = value, second;
    // Only track and disc split on a slash: "3/12" gives number 3 and count 12. For other kinds a
    // slash fails PlainNumber.
    if (const std::size_t slash = value.find('/'); item.kind == ItemKind::Count && slash != std::string_view::npos) {
        first = value.substr(0, slash);
        second = value.substr(slash + 1);
    }
    const auto number = PlainNumber(first);
    const auto count = second.empty() ? std::optional<std::uint32_t>(0) : PlainNumber(second);
    if (!number || !count)
        return std::nullopt;
    std::string bytes;
    switch (item.kind) {
    case ItemKind::Byte:
        // Only the low eight bits of the number are kept.
        return DataItem(item.box, NumberData, std::string(1, static_cast<char>(*number & 0xFF)));
    case ItemKind::Word:
        AppendBigEndian(bytes, *number & 0xFF, 4);
        return DataItem(item.box, NumberData, bytes);
    case ItemKind::Tempo:
        if (*number == 0)
            return std::string();
        AppendBigEndian(bytes, *number & 0xFFFF, 2);
        return DataItem(item.box, NumberData, bytes);
    case ItemKind::Count:
        // A track or disc of 0, like a tempo of 0, writes no item at all.
        if (*number == 0)
            return std::string();
        // Eight bytes: two zero, the number, the count, two zero. "3/12" gives 00 00 00 03 00 0C
        // 00 00.
        AppendBigEndian(bytes, 0, 2);
        AppendBigEndian(bytes, *number & 0xFFFF, 2);
        AppendBigEndian(bytes, *count & 0xFFFF, 2);
        AppendBigEndian(bytes, 0, 2);
        return DataItem(item.box, 0, bytes);
    default:
        return std::nullopt;
    }
}

std::optional<std::string> CoverItem(std::string_view picture)
{
    std::uint32_t type = 0;
    // Only a JPEG or PNG signature is recognised; any other picture makes the whole list unsure.
    if (picture.starts_with("\xFF\xD8\xFF"))
        type = JpegData;
    else if (picture.starts_with("\x89PNG\r\n\x1A\n"))
        type = PngData;
    else
        return std::nullopt;
    std::string data;
    AppendBigEndian(data, type, 4);
    AppendBigEndian(data, 0, 4);
    data += picture;
    return Mp4BoxBytes("covr", Mp4BoxBytes("data", data));
}

} // namespace

std::optional<std::string> ConverterItemList(const PieceTags& own, const std::vector<std::string>& removed,
                                             std::string_view items, std::string_view picture)
{
    // The piece's items, each once, as the writer wrote them.
    std::array<std::string_view, Items.size()> held{};
    const auto boxes = Mp4Children(items, 0, items.size());
    if (!boxes)
        return std::nullopt;
    for (const Mp4Box& box : *boxes) {
        const auto item = std::find_if(Items.begin(), Items.end(), [&](const Item& i) { return i.box == box.type; });
        // Fails on a box the table lacks, on a cover already in the piece, and on an item seen
        // twice.
        if (item == Items.end() || item->kind == ItemKind::Cover || !held[item - Items.begin()].empty())
            return std::nullopt;
        const auto data = Mp4Children(items, box.body, box.end);
        // Each item must wrap exactly one data box that holds at least its type and the four bytes
        // after it.
        if (!data || data->size() != 1 || (*data)[0].type != "data" || (*data)[0].end - (*data)[0].body < 8)
            return std::nullopt;
        const std::string_view value = items.substr((*data)[0].body + 8, (*data)[0].end - (*data)[0].body - 8);
        // The converter writes its own name where no encoding tool is given.
        const bool text = BigEndian(items, (*data)[0].body, 4) == TextData;
        if (item->kind == ItemKind::Tool && (!text || !value.starts_with("Lavf")))
            return std::nullopt;
        held[item - Items.begin()] = items.substr(box.start, box.end - box.start);
    }
    for (const auto& [key, value] : own) {
        // Any `own` entry for the encoding tool, or with an empty value, leaves the list to the
        // run.
        if (SameIgnoringAsciiCase(key, "encoding_tool") || value.empty())
            return std::nullopt;
    }
    std::string list;
    for (std::size_t i = 0; i < Items.size(); ++i) {
        const Item& item = Items[i];
        // The cover comes only from `picture`, since a cover held in the piece was refused above.
        if (item.kind == ItemKind::Cover) {
            if (!picture.empty()) {
                const auto cover = CoverItem(picture);
                if (!cover)
                    return std::nullopt;
                list += *cover;
            }
            continue;
        }
        if (item.kind == ItemKind::Tool) {
            // The piece must hold the tool item, already checked to start with "Lavf"; it is
            // copied unchanged.
            if (held[i].empty())
                return std::nullopt;
            list += held[i];
            continue;
        }
        const auto named = [&](const std::string& key) { return SameIgnoringAsciiCase(key, item.key); };
        // A removed key drops the item whether `own` or the piece would give it.
        if (std::any_of(removed.begin(), removed.end(), named))
            continue;
        // The last of the metadata file's values of a key stands, the piece's only where it has none.
        const std::pair<std::string, std::string>* given = nullptr;
        for (const auto& entry : own) {
            if (SameIgnoringAsciiCase(entry.first, item.key))
                given = &entry;
        }
        // The converter does not read a tempo back, so the run drops the piece's.
        if (!given) {
            // Held items come out in table order, whatever their order in the piece.
            list += item.kind == ItemKind::Tempo ? std::string_view() : held[i];
            continue;
        }
        const auto made = ItemOf(item, given->second);
        if (!made)
            return std::nullopt;
        list += *made;
    }
    return list;
}

} // namespace brisquel
