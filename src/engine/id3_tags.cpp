/*
 * Reads an MP3's leading ID3v2 tag into InputTags only where the result matches what the
 * converter's probe would report, and gives nothing otherwise so that the probe reads the tag
 * itself. ReadMp3InputTags opens the file, reads the tag's bytes and checks the file's last bytes
 * for an APE or ID3v1 tag. ReadId3v2Tags checks the tag header, steps over an extended header,
 * walks the frames, undoes unsynchronisation and hands each frame body to ReadFrame. ReadFrame
 * collects text into a raw list that keeps the first of each key, and passes pictures to
 * KeepPicture; any frame it answers ProbeOnly ends the whole read with nothing. The raw keys are
 * then renamed by ProbeKey, and v2.3's date frames are joined by MergeDate.
 */
#include "engine/id3_tags.h"

#include "engine/cover_art.h"
#include "engine/header_bytes.h"
#include "engine/mp3_piece_header.h"
#include "engine/vorbis_comment.h"
#include "input/utf8_text.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisquel {

namespace {

// Gives the byte as 0 to 255 whether or not char is signed; `at` must lie inside `bytes`.
unsigned ByteAt(std::string_view bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]);
}

// Seven bits of each byte, as the converter reads sizes (their high bits ignored).
std::uint32_t Syncsafe(std::uint32_t raw)
{
    // Takes the low seven bits of each of the four bytes: raw 0x00000201 (bytes 00 00 02 01) gives
    // 2 * 128 + 1 = 257.
    return (raw & 0x7f) | (raw >> 1 & 0x7f << 7) | (raw >> 2 & 0x7f << 14) | (raw >> 3 & 0x7f << 21);
}

// Drops each zero byte that directly follows 0xff, so FF 00 E0 becomes FF E0 and FF 00 00 becomes
// FF 00; a 0xff at the very end is kept.
std::string Deunsynced(std::string_view data)
{
    std::string plain;
    plain.reserve(data.size());
    for (std::size_t i = 0; i < data.size(); ++i) {
        plain += data[i];
        if (ByteAt(data, i) == 0xff && i + 1 < data.size() && data[i + 1] == 0)
            ++i;
    }
    return plain;
}

// Encodes one code point as one to four UTF-8 bytes; 0xE9 becomes 0xC0 | 3 = C3 and 0x80 | 0x29 =
// A9.
void PutUtf8(std::string& text, std::uint32_t code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xc0 | code >> 6);
        text += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xe0 | code >> 12);
        text += static_cast<char>(0x80 | (code >> 6 & 0x3f));
        text += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        text += static_cast<char>(0xf0 | code >> 18);
        text += static_cast<char>(0x80 | (code >> 12 & 0x3f));
        text += static_cast<char>(0x80 | (code >> 6 & 0x3f));
        text += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// One string of `encoding` (0 ISO-8859-1, 1 UTF-16 after a byte order mark, 2 UTF-16BE,
// 3 UTF-8) from `at`, to its terminator or the data's end, in UTF-8; `at` moves past it.
// Nothing for what the converter does not decode whole.
std::optional<std::string> DecodedString(std::string_view data, std::size_t& at, unsigned encoding)
{
    std::string text;
    // ISO-8859-1 bytes are their own code points, so each goes through PutUtf8; UTF-8 bytes are
    // copied as they stand, without checking.
    if (encoding == 0 || encoding == 3) {
        while (at < data.size()) {
            const unsigned byte = ByteAt(data, at++);
            if (byte == 0)
                break;
            if (encoding == 0)
                PutUtf8(text, byte);
            else
                text += static_cast<char>(byte);
        }
        // A string that runs to the data's end without a terminator still counts as decoded.
        return text;
    }
    if (encoding > 3)
        return std::nullopt;
    bool little = false;
    if (encoding == 1) {
        // Encoding 1 must begin with a byte order mark; FF FE, read big-endian as 0xfffe, selects
        // little-endian units.
        if (data.size() - at < 2)
            return std::nullopt;
        const std::uint32_t mark = BigEndian(data, at, 2);
        if (mark != 0xfffe && mark != 0xfeff)
            return std::nullopt;
        little = mark == 0xfffe;
        at += 2;
    }
    // Reads one 16-bit unit in the chosen order and moves past it; the loop and the surrogate
    // check ensure two bytes remain.
    const auto unit = [&] {
        const std::uint32_t value = little ? ByteAt(data, at) | ByteAt(data, at + 1) << 8 : BigEndian(data, at, 2);
        at += 2;
        return value;
    };
    // A single odd byte left at the end is not read.
    while (data.size() - at > 1) {
        std::uint32_t code = unit();
        if (code == 0)
            break;
        // A high surrogate must be followed by a low one, and a lone low surrogate or a pair cut
        // by the data's end fails; D83D DE00 gives 0x10000 + (0x3d << 10) + 0x200 = 0x1F600.
        if (code >= 0xd800 && code < 0xe000) {
            if (code >= 0xdc00 || data.size() - at < 2)
                return std::nullopt;
            const std::uint32_t low = unit();
            if (low < 0xdc00 || low >= 0xe000)
                return std::nullopt;
            code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
        }
        PutUtf8(text, code);
    }
    return text;
}

// Whether four bytes are what the converter takes for the start of a frame or of padding.
bool FrameStartAt(std::string_view bytes, std::size_t at)
{
    // Four zero bytes count as padding; anything else must be four uppercase ASCII letters or
    // digits.
    const std::string_view id = bytes.substr(at, 4);
    return id == std::string_view("\0\0\0\0", 4)
        || std::all_of(id.begin(), id.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// The converter's names for frames, whichever version they come from.
std::string_view ProbeKey(std::string_view key)
{
    // The four-letter ids of 2.3 and 2.4 and the three-letter ids of 2.2 map to the same names, so
    // TIT2 and TT2 both become title.
    static constexpr std::pair<std::string_view, std::string_view> Renamed[] = {
        {"TALB", "album"},        {"TCOM", "composer"},      {"TCON", "genre"},       {"TCOP", "copyright"},
        {"TENC", "encoded_by"},   {"TIT2", "title"},         {"TLAN", "language"},    {"TPE1", "artist"},
        {"TPE2", "album_artist"}, {"TPE3", "performer"},     {"TPOS", "disc"},        {"TPUB", "publisher"},
        {"TRCK", "track"},        {"TSSE", "encoder"},       {"TAL", "album"},        {"TCO", "genre"},
        {"TCP", "compilation"},   {"TT2", "title"},          {"TEN", "encoded_by"},   {"TP1", "artist"},
        {"TP2", "album_artist"},  {"TP3", "performer"},      {"TRK", "track"},        {"TCMP", "compilation"},
        {"TDRL", "date"},         {"TDRC", "date"},          {"TDEN", "creation_time"}, {"TSOA", "album-sort"},
        {"TSOP", "artist-sort"},  {"TSOT", "title-sort"},    {"TIT1", "grouping"},
    };
    for (const auto& [native, generic] : Renamed) {
        // Matched without regard to ASCII case; a key not in the table, such as a TXXX
        // description, is returned as it is.
        if (SameIgnoringAsciiCase(key, native))
            return generic;
    }
    return key;
}

bool FourDigits(const std::string& text)
{
    return text.size() == 4 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// v2.3's TYER, TDAT (DDMM) and TIME (HHMM) as one date, YYYY-MM-DD HH:MM, as far as each
// is four digits.
void MergeDate(PieceTags& tags)
{
    // Finds a tag under the given id or its first three letters, and only where its value is four
    // digits; one failing that stays among the tags as it was.
    const auto find = [&tags](std::string_view key) {
        return std::find_if(tags.begin(), tags.end(), [key](const auto& tag) {
            return (tag.first == key || tag.first == std::string(key.substr(0, 3))) && FourDigits(tag.second);
        });
    };
    auto year = find("TYER");
    if (year == tags.end())
        return;
    // With TYER 2004, TDAT 1503 and TIME 0930 the date becomes 2004-03-15 09:30; TIME is only
    // looked at when TDAT was found.
    std::string date = year->second;
    tags.erase(year);
    if (auto day = find("TDAT"); day != tags.end()) {
        date += "-" + day->second.substr(2, 2) + "-" + day->second.substr(0, 2);
        tags.erase(day);
        if (auto time = find("TIME"); time != tags.end()) {
            date += " " + time->second.substr(0, 2) + ":" + time->second.substr(2, 2);
            tags.erase(time);
        }
    }
    // The joined date is appended after all other tags.
    tags.emplace_back("date", date);
}

// Read: the frame was taken or ignored as empty; Skip: it has nothing for the result; ProbeOnly:
// the whole tag must be left to the probe.
enum class Frame { Read, Skip, ProbeOnly };

// A frame's tag or picture; ProbeOnly for what the converter would read otherwise.
Frame ReadFrame(std::string_view id, std::string_view data, bool v34, PieceTags& raw, InputTags& found)
{
    // Adds a key only if no key equal to it ignoring ASCII case is there yet; a later duplicate is
    // dropped but still counts as taken. An empty key or value reports false, which the TXXX and
    // COMM branches turn into ProbeOnly.
    const auto take = [&raw](std::string key, std::string value) {
        if (key.empty() || value.empty())
            return false;
        if (std::none_of(raw.begin(), raw.end(), [&key](const auto& tag) { return SameIgnoringAsciiCase(tag.first, key); }))
            raw.emplace_back(std::move(key), std::move(value));
        return true;
    };
    if (id.starts_with('T')) {
        if (data.empty())
            return Frame::Skip;
        // A text frame id holding other characters leaves the tag to the probe.
        if (!std::all_of(id.begin(), id.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }))
            return Frame::ProbeOnly;
        // Byte 0 is the encoding; the first string starts after it.
        std::size_t at = 1;
        const auto first = DecodedString(data, at, ByteAt(data, 0));
        if (!first)
            return Frame::ProbeOnly;
        // Further strings of the frame are not read; a value the converter would cut there is the probe's.
        if (at < data.size() && data.find_first_not_of('\0', at) != std::string_view::npos && id != "TXXX" && id != "TXX")
            return Frame::ProbeOnly;
        // TXXX holds a description and then a value, both in the frame's encoding; the description
        // becomes the key.
        if (id == "TXXX" || id == "TXX") {
            const auto value = DecodedString(data, at, ByteAt(data, 0));
            return value && take(*first, *value) ? Frame::Read : Frame::ProbeOnly;
        }
        if (id == "TCON" || id == "TCO") {
            // A genre by its number is named from the converter's table.
            const std::size_t start = first->find_first_not_of(" \t\n\r\v\f");
            // A genre whose first non-blank character is a digit, +, - or an opening parenthesis,
            // such as (17) or 17, goes to the probe; Rock is read.
            if (start != std::string::npos && std::string_view("0123456789+-(").find((*first)[start]) != std::string_view::npos)
                return Frame::ProbeOnly;
        }
        // An empty first string is left out, yet the frame still counts as read.
        if (!first->empty())
            take(std::string(id), *first);
        return Frame::Read;
    }
    if (id == "COMM") {
        // COMM holds an encoding byte and three language bytes, then a description and a value.
        if (data.size() < 4)
            return Frame::Skip;
        std::size_t at = 4;
        const auto description = DecodedString(data, at, ByteAt(data, 0));
        const auto value = description ? DecodedString(data, at, ByteAt(data, 0)) : std::nullopt;
        if (!value)
            return Frame::ProbeOnly;
        // An empty description files the value under comment.
        return take(description->empty() ? "comment" : *description, *value) ? Frame::Read : Frame::ProbeOnly;
    }
    if (id == "APIC" && v34) {
        // APIC holds an encoding byte, a MIME type ended by NUL, a picture kind byte, a
        // description in the frame's encoding, then the image bytes; APIC is only looked for from
        // 2.3 on.
        const std::size_t end = data.find('\0', 1);
        if (data.empty() || end == std::string_view::npos)
            return Frame::ProbeOnly;
        const std::string_view mime = data.substr(1, end - 1);
        std::size_t at = end + 1;
        if (at >= data.size())
            return Frame::ProbeOnly;
        const unsigned kind = ByteAt(data, at++);
        if (!DecodedString(data, at, ByteAt(data, 0)))
            return Frame::ProbeOnly;
        const bool mjpeg = SameIgnoringAsciiCase(mime, "image/jpeg") || SameIgnoringAsciiCase(mime, "image/jpg")
            || SameIgnoringAsciiCase(mime, "jpg");
        if (mjpeg || SameIgnoringAsciiCase(mime, "image/png") || SameIgnoringAsciiCase(mime, "png")) {
            if (at >= data.size())
                return Frame::ProbeOnly;
            // The rest of the frame after the description is the image, handed to KeepPicture with
            // its kind and MIME type.
            KeepPicture(found, {kind, mime, data.substr(at)});
            return Frame::Read;
        }
        // The converter keeps pictures of these kinds too, which no piece can carry.
        for (const std::string_view other : {"image/gif", "image/tiff", "image/bmp", "image/webp"}) {
            if (SameIgnoringAsciiCase(mime, other))
                return Frame::ProbeOnly;
        }
        // Any other MIME type is ignored without ending the read.
        return Frame::Skip;
    }
    // PIC, the 2.2 picture frame, is not read here, so it leaves the tag to the probe as well.
    if (id == "USLT" || id == "PRIV" || id == "CHAP" || id == "CTOC" || id == "PIC")
        return Frame::ProbeOnly;
    return Frame::Skip;
}

} // namespace

std::optional<InputTags> ReadId3v2Tags(std::string_view bytes)
{
    // A length of zero, or one beyond the bytes given, leaves nothing to read here.
    const std::size_t length = Id3v2Length(bytes);
    if (length == 0 || length > bytes.size())
        return std::nullopt;
    // Byte 3 is the major version and byte 5 the tag flags; in 2.2 the 0x40 flag marks
    // compression, which is not read.
    const unsigned version = ByteAt(bytes, 3);
    const unsigned flags = ByteAt(bytes, 5);
    if (version < 2 || version > 4 || (version == 2 && (flags & 0x40)))
        return std::nullopt;
    // Another tag right behind this one is read by the converter too.
    if (bytes.substr(length).starts_with("ID3"))
        return std::nullopt;
    // Frame headers are 10 bytes (id, size, flags) from 2.3 on and 6 bytes (three-byte id and
    // size) in 2.2.
    const bool v34 = version >= 3;
    const bool unsync = flags & 0x80;
    const std::size_t headerLength = v34 ? 10 : 6;
    // Frames start after the 10-byte tag header, and the syncsafe size at bytes 6 to 9 counts the
    // bytes that follow it.
    std::size_t at = 10;
    std::size_t end = 10 + Syncsafe(BigEndian(bytes, 6, 4));
    // Before 2.4 the whole tag is unsynchronised, and the converter takes the frames'
    // sizes as they stand; where that made a difference the probe reads the tag.
    if (unsync && version < 4 && bytes.substr(at, end - at).find(std::string_view("\xff\0", 2)) != std::string_view::npos)
        return std::nullopt;
    // The extended header's syncsafe size counts its own four bytes in 2.4 but not in 2.3, hence
    // the 4 taken off for version 4.
    if (v34 && (flags & 0x40)) {
        if (end - at < 4)
            return std::nullopt;
        const std::uint32_t extended = Syncsafe(BigEndian(bytes, at, 4)) - (version == 4 ? 4 : 0);
        if (extended > end - at - 4)
            return std::nullopt;
        at += 4 + extended;
    }
    PieceTags raw;
    InputTags found;
    // The walk ends once fewer bytes remain than a frame header needs.
    while (end - at >= headerLength) {
        const std::string_view id = bytes.substr(at, v34 ? 4 : 3);
        // Sizes are three plain bytes in 2.2 and four in 2.3; in 2.4 they are syncsafe, settled
        // below.
        std::uint32_t size = BigEndian(bytes, at + (v34 ? 4 : 3), v34 ? 4 : 3);
        const unsigned frameFlags = v34 ? BigEndian(bytes, at + 8, 2) : 0;
        // Sizes up to 0x7f read the same either way, so only larger ones need a choice.
        if (version == 4 && size > 0x7f) {
            // Some writers give 2.4 sizes unsynchronised; the converter takes whichever
            // reading lands on the next frame.
            if (size < end - at) {
                // For raw size 0x201, the syncsafe reading gives 257 and the plain one 513; the
                // syncsafe offset is tried first, and when neither lands on a frame start the walk
                // stops there.
                const std::size_t safe = at + 10 + Syncsafe(size);
                const std::size_t plain = at + 10 + size;
                // The syncsafe offset always needs four bytes to look at; the plain one only when
                // the syncsafe one is not a frame start.
                if (safe + 4 > bytes.size() || (!FrameStartAt(bytes, safe) && plain + 4 > bytes.size()))
                    return std::nullopt;
                if (FrameStartAt(bytes, safe))
                    size = Syncsafe(size);
                else if (!FrameStartAt(bytes, plain))
                    break;
            } else {
                // A size reaching the tag's end is taken as syncsafe without a look at what
                // follows.
                size = Syncsafe(size);
            }
        }
        // A frame that would run past the tag's end stops the walk, keeping what was read so far.
        if (size > end - at - headerLength)
            break;
        std::string_view data = bytes.substr(at + headerLength, size);
        at += headerLength + size;
        if (size == 0)
            continue;
        // A zero first id byte starts padding.
        if (id[0] == '\0')
            break;
        // 2.3's compression, encryption and grouping, and 2.4's, are not read here.
        if ((version == 3 && (frameFlags & 0xef)) || (version == 4 && (frameFlags & 0x4c)))
            return std::nullopt;
        std::string plain;
        // With 2.4's flag 0x01 four data-length bytes precede the frame's data and are dropped.
        if (version == 4 && (frameFlags & 0x01)) {
            if (data.size() < 4)
                break;
            data.remove_prefix(4);
        }
        // Before 2.4 the check above leaves no FF 00 pair, so undoing changes nothing there; in
        // 2.4 the tag's flag or the frame's 0x02 flag undoes it for each frame.
        if (unsync || (version == 4 && (frameFlags & 0x02))) {
            plain = Deunsynced(data);
            // `plain` is declared in the loop body so that `data`, which views it, stays valid
            // through ReadFrame.
            data = plain;
        }
        if (ReadFrame(id, data, v34, raw, found) == Frame::ProbeOnly)
            return std::nullopt;
    }
    // Two raw keys that rename to one name, such as TDRC and TDRL both becoming date, leave the
    // tag to the probe.
    for (auto& [key, value] : raw) {
        const std::string_view probeKey = ProbeKey(key);
        const auto same = [&](const auto& tag) { return SameIgnoringAsciiCase(tag.first, probeKey); };
        if (std::any_of(found.tags.begin(), found.tags.end(), same))
            return std::nullopt;
        found.tags.emplace_back(std::string(probeKey), std::move(value));
    }
    const auto dates = [&found] {
        const auto date = [](const auto& tag) { return SameIgnoringAsciiCase(tag.first, "date"); };
        return std::count_if(found.tags.begin(), found.tags.end(), date);
    };
    // MergeDate adds a date only when a four-digit TYER is there, so the count rises exactly when
    // a date was joined.
    const auto before = dates();
    MergeDate(found.tags);
    // The merged date would replace one given otherwise.
    if (before > 0 && dates() > before)
        return std::nullopt;
    return found;
}

std::optional<InputTags> ReadMp3InputTags(const std::string& path)
{
    // O_CLOEXEC keeps the descriptor from passing to child processes.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::optional<InputTags> found;
    // Only a regular file is read; anything else gives nothing.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        const auto size = static_cast<std::size_t>(info.st_size);
        // Only the ten header bytes are read first, to learn the tag's length.
        const std::string head = ReadAt(fd, 10, 0);
        const std::size_t length = Id3v2Length(head);
        // A file not starting with ID3 has no ID3v2 tag and gives empty tags; one that starts with
        // ID3 but yields a zero length gives nothing.
        if (length == 0 && !head.starts_with("ID3"))
            found = InputTags{};
        else if (length <= MaxCoverBytes + 1024 * 1024 && length + 10 <= size)
            found = ReadId3v2Tags(ReadAt(fd, length + 10, 0));
        // The converter reads an ID3v1 tag where the ID3v2 one gave nothing, and an APE tag
        // at the end besides.
        const std::string tail = ReadAt(fd, 160, size >= 160 ? size - 160 : 0);
        // The last 160 bytes, or the whole file when shorter, are searched for APETAGEX; an ID3v1
        // tag is TAG exactly 128 bytes from the end.
        const bool ape = tail.find("APETAGEX") != std::string::npos;
        const bool v1 = tail.size() >= 128 && tail.substr(tail.size() - 128, 3) == "TAG";
        // An APE tag drops the result every time, an ID3v1 tag only when the ID3v2 tag gave no
        // tags.
        if (found && (ape || (v1 && found->tags.empty())))
            found.reset();
    }
    // The descriptor is closed on every path once it has been opened.
    close(fd);
    return found;
}

} // namespace brisquel
