// Tags read from the inputs' own headers against the real converter's probe of the same
// files: the same keys and values (whole where the probe cuts them short), the same picture,
// and where the header holds what the readers leave alone, no tags read at all.
#include "engine/cover_art.h"
#include "engine/input_tags.h"
#include "engine/probe_need.h"
#include "engine/probed_input.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace brisquel {
namespace {

namespace fs = std::filesystem;

using test::RunConverter;

// Longer than a page of Ogg and than what the probe prints of a value.
const std::string LongComment = [] {
    // Each appended piece carries the length reached so far, so no two pieces repeat; the result
    // is at least 70000 bytes and may overshoot by one piece.
    std::string text;
    while (text.size() < 70000)
        text += "line of a long comment " + std::to_string(text.size()) + "; ";
    return text;
}();

// ID3v2 stores sizes as four bytes of seven bits each, most significant first; 200 becomes 00 00
// 01 48 (1*128 + 72). Bits from 2^28 up are dropped.
std::string SyncsafeBytes(std::size_t size)
{
    std::string bytes;
    for (int shift = 21; shift >= 0; shift -= 7)
        bytes += static_cast<char>((size >> shift) & 0x7f);
    return bytes;
}

// `count` bytes, most significant first, with higher bits dropped: 6 with a count of 4 gives 00 00
// 00 06, and with a count of 3 gives 00 00 06.
std::string BigEndianBytes(std::size_t size, int count)
{
    std::string bytes;
    for (int shift = 8 * (count - 1); shift >= 0; shift -= 8)
        bytes += static_cast<char>((size >> shift) & 0xff);
    return bytes;
}

// Applies ID3 unsynchronisation: a zero byte goes after each 0xFF that is followed by a byte of
// 0xE0 or more, by a zero, or by nothing. For example, FF E3 becomes FF 00 E3.
std::string Unsynchronised(const std::string& data)
{
    std::string out;
    for (std::size_t i = 0; i < data.size(); ++i) {
        out += data[i];
        const bool next = i + 1 < data.size();
        // A 0xFF at the very end also gets its zero, because what follows it in the file is
        // unknown here.
        if (static_cast<unsigned char>(data[i]) == 0xff && (!next || static_cast<unsigned char>(data[i + 1]) >= 0xe0 || data[i + 1] == 0))
            out += '\0';
    }
    return out;
}

// An ID3v2 tag of `version` holding `frames` (id and body), unsynchronised when `unsync`:
// the whole tag before 2.4, each frame in 2.4, as writers do.
std::string Id3Tag(int version, bool unsync, const std::vector<std::pair<std::string, std::string>>& frames,
                   bool extended = false)
{
    std::string body;
    // The extended header is six bytes in both forms. In 2.4, a syncsafe size that counts itself
    // is followed by one flag byte count and an empty flag byte. In 2.3, a size that excludes
    // itself is followed by two flag bytes and a four-byte padding size.
    if (extended)
        body += version == 4 ? SyncsafeBytes(6) + std::string("\x01\x00", 2) : BigEndianBytes(6, 4) + std::string(6, '\0');
    for (const auto& [id, data] : frames) {
        // In 2.4 each frame body is unsynchronised on its own, and the size written below counts
        // the bytes after that step.
        const std::string stored = unsync && version == 4 ? Unsynchronised(data) : data;
        // Version 2.2 frames have a three-letter id and a three-byte size, with no flag bytes.
        if (version == 2)
            body += id + BigEndianBytes(stored.size(), 3) + stored;
        else
            body += id + (version == 4 ? SyncsafeBytes(stored.size()) : BigEndianBytes(stored.size(), 4))
                + std::string(version == 4 && unsync ? "\x00\x02" : "\x00\x00", 2) + stored;
    }
    // Before 2.4 the frames are sized first and the whole body is unsynchronised afterwards, so
    // frame sizes count the bytes before the inserted zeros.
    if (unsync && version < 4)
        body = Unsynchronised(body);
    // Padding is added after unsynchronisation so that its zeros stay untouched. Its leading zero
    // is also where FramesOf stops.
    body += std::string(16, '\0'); // padding
    // Header flag bits: 0x80 marks unsynchronisation and 0x40 marks an extended header.
    const char flags = static_cast<char>((unsync ? 0x80 : 0) | (extended ? 0x40 : 0));
    // The ten-byte header is "ID3", the major version, revision 0, the flags, and the syncsafe
    // size of everything after the header.
    return std::string("ID3") + static_cast<char>(version) + '\0' + flags + SyncsafeBytes(body.size()) + body;
}

// The frames of the ID3v2 tag at the start of `file` (2.3 or 2.4, no flags).
std::vector<std::pair<std::string, std::string>> FramesOf(const std::string& file)
{
    std::vector<std::pair<std::string, std::string>> frames;
    // Only 3 and 4 are handled. Anything else is read with plain big-endian frame sizes.
    const int version = file[3];
    std::size_t end = 10;
    for (int i = 6; i < 10; ++i)
        end = (end - 10) * 128 + static_cast<unsigned char>(file[i]) + 10;
    // Stops at the first zero byte where an id would begin, which is the padding, or when no full
    // ten-byte frame header fits before the end.
    for (std::size_t at = 10; at + 10 <= end && file[at] != '\0';) {
        std::size_t size = 0;
        for (std::size_t i = 4; i < 8; ++i)
            size = size * (version == 4 ? 128 : 256) + static_cast<unsigned char>(file[at + i]);
        // The two flag bytes at offsets 8 and 9 are skipped, and bodies are taken exactly as
        // stored.
        frames.emplace_back(file.substr(at, 4), file.substr(at + 10, size));
        at += 10 + size;
    }
    return frames;
}

// Skips the ten-byte header and the syncsafe size it states, leaving the audio frames that follow
// the tag.
std::string AudioOf(const std::string& file)
{
    std::size_t size = 0;
    for (int i = 6; i < 10; ++i)
        size = size * 128 + static_cast<unsigned char>(file[i]);
    return file.substr(10 + size);
}

// Text frame bodies: an encoding byte (0 for Latin-1, 3 for UTF-8), the text, and a terminating
// zero.
std::string Latin1(const std::string& text) { return std::string(1, '\0') + text + '\0'; }
std::string Utf8(const std::string& text) { return std::string(1, '\3') + text + '\0'; }
// UTF-16 with a little-endian byte order mark, of ASCII and Latin-1 text given as code units.
std::string Utf16(const std::u16string& text)
{
    // Encoding byte 1, then the FF FE byte order mark.
    std::string bytes("\x01\xff\xfe", 3);
    // The terminator is a whole zero code unit, which makes two zero bytes.
    for (const char16_t unit : text + u'\0') {
        bytes += static_cast<char>(unit & 0xff);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// A file made by the test in `folder`; its path.
using Maker = std::function<std::string(const std::string& folder)>;

struct TagRow
{
    const char* name;
    const char* codec;
    Maker make;
    bool read = true; // false: the readers leave the file to the probe
};

void PrintTo(const TagRow& row, std::ostream* out) { *out << row.name; }

// Made only once per folder, so every maker run in the same folder embeds the same picture bytes.
std::string Cover(const std::string& folder)
{
    const std::string path = folder + "/cover.jpg";
    if (!fs::exists(path))
        RunConverter({"-v", "error", "-f", "lavfi", "-i", "testsrc=s=64x48:d=1", "-frames:v", "1", "-y", path});
    return path;
}

// The same set of tags for every file. It includes the separator characters '=', ';', '#' and '\\'
// in a value, non-ASCII text, a comment longer than the probe shows, and a custom MOOD key.
// `extra` comes last.
std::vector<std::string> Tagged(const std::string& folder, const std::vector<std::string>& extra)
{
    std::vector<std::string> arguments{"-metadata", "title=Tïtle = one; #2 \\ x", "-metadata", "artist=Ärtist Ünïcode",
                                       "-metadata", "album=The Album", "-metadata", "genre=Speech",
                                       "-metadata", "track=3/9", "-metadata", "disc=1/2",
                                       "-metadata", "comment=" + LongComment, "-metadata", "album_artist=Various",
                                       "-metadata", "composer=Someone", "-metadata", "MOOD=calm"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    (void)folder;
    return arguments;
}

// An MP3 of the converter's ID3v2 `version`, with the picture when `cover`.
std::string MakeMp3(const std::string& folder, const std::string& name, int version, bool cover, std::string date)
{
    const std::string path = folder + "/" + name;
    std::vector<std::string> arguments{"-v", "error", "-f", "lavfi", "-i", test::toneSource({2, 440, 44100})};
    // The picture is a second input, copied unchanged as a stream marked as the attached picture.
    if (cover)
        arguments.insert(arguments.end(), {"-i", Cover(folder), "-map", "0", "-map", "1", "-c:v", "copy",
                                           "-disposition:v", "attached_pic"});
    // The date comes from the row, and `-id3v2_version` picks the tag version the converter
    // writes.
    const auto tags = Tagged(folder, {"-metadata", "date=" + date, "-id3v2_version", std::to_string(version)});
    arguments.insert(arguments.end(), tags.begin(), tags.end());
    arguments.insert(arguments.end(), {"-y", path});
    RunConverter(arguments);
    return path;
}

// The same file with its tag rewritten unsynchronised.
std::string Unsync(const std::string& path)
{
    const std::string file = test::ReadFile(path);
    const std::string unsynced = path + ".unsync.mp3";
    // Keeps the file's own version and frames but writes new flag bytes and no extended header.
    // The audio that followed the old tag is appended unchanged.
    test::WriteFile(unsynced, Id3Tag(file[3], true, FramesOf(file)) + AudioOf(file));
    return unsynced;
}

// An MP3 whose tag the test writes itself: what the converter's muxer never writes.
std::string Crafted(const std::string& folder, const std::string& name, const std::string& tag)
{
    const std::string plain = folder + "/plain.mp3";
    if (!fs::exists(plain))
        RunConverter({"-v", "error", "-f", "lavfi", "-i", test::toneSource({2, 440, 44100}), "-id3v2_version", "0", "-y", plain});
    const std::string path = folder + "/" + name;
    test::WriteFile(path, tag + test::ReadFile(plain));
    return path;
}

std::string MakeOgg(const std::string& folder, const std::string& name, const std::vector<std::string>& codec, bool picture)
{
    const std::string path = folder + "/" + name;
    std::vector<std::string> arguments{"-v", "error", "-f", "lavfi", "-i", test::toneSource({2, 440, 48000})};
    arguments.insert(arguments.end(), codec.begin(), codec.end());
    const auto tags = Tagged(folder, {"-metadata", "date=2021-05-06"});
    arguments.insert(arguments.end(), tags.begin(), tags.end());
    // The picture travels as a METADATA_BLOCK_PICTURE comment built from the cover's bytes, not as
    // a separate stream.
    if (picture)
        arguments.insert(arguments.end(), {"-metadata", "METADATA_BLOCK_PICTURE=" + PictureComment(test::ReadFile(Cover(folder)))});
    arguments.insert(arguments.end(), {"-y", path});
    RunConverter(arguments);
    return path;
}

// Least significant byte first: 6 with a count of 4 gives 06 00 00 00.
std::string LittleEndianBytes(std::size_t value, int count)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xff);
    return bytes;
}

// A RIFF chunk, padded to an even length.
std::string Chunk(const std::string& id, const std::string& body)
{
    // The size field counts the body without the pad byte. A 27-byte body is stored as 8 + 27 + 1
    // bytes.
    return id + LittleEndianBytes(body.size(), 4) + body + (body.size() % 2 ? std::string(1, '\0') : std::string());
}

// A WAVE file of a short tone whose chunks after the format are `before` the samples and
// `after` them, as the test writes them.
std::string MakeWav(const std::string& folder, const std::string& name, const std::string& before, const std::string& after)
{
    const std::string plain = folder + "/plain.wav";
    if (!fs::exists(plain))
        RunConverter({"-v", "error", "-f", "lavfi", "-i", test::toneSource({2, 440, 44100}), "-fflags", "+bitexact",
                      "-y", plain});
    const std::string file = test::ReadFile(plain);
    // The converter's own file without tags: the format chunk, then the samples.
    const std::size_t data = file.find("data");
    // Byte 12 is just past "RIFF", its size and "WAVE". Everything from there to the data chunk
    // (the format chunk) is kept, then `before`, the data chunk, and `after`.
    const std::string body = "WAVE" + file.substr(12, data - 12) + before + file.substr(data) + after;
    const std::string path = folder + "/" + name;
    // The RIFF size counts everything after it, including "WAVE".
    test::WriteFile(path, "RIFF" + LittleEndianBytes(body.size(), 4) + body);
    return path;
}

// Each value is stored with a terminating zero inside its own chunk, and all of them sit in one
// LIST chunk of type INFO.
std::string Info(const std::vector<std::pair<std::string, std::string>>& items)
{
    std::string list = "INFO";
    for (const auto& [id, value] : items)
        list += Chunk(id, value + '\0');
    return Chunk("LIST", list);
}

// What the probe prints of a value: each line cut at 255 bytes.
std::string AsProbed(const std::string& value)
{
    std::string shown;
    std::size_t start = 0;
    while (true) {
        // When there is no further newline, find returns npos, and the minimum turns it into the
        // end of the value.
        const std::size_t end = std::min(value.find('\n', start), value.size());
        shown += value.substr(start, std::min<std::size_t>(end - start, 255));
        // A value that ends with a newline ends with one more, empty line, so nothing is lost
        // after it. For example, "abc\n" followed by 300 x's becomes "abc\n" followed by the first
        // 255 x's.
        if (end == value.size())
            return shown;
        shown += '\n';
        start = end + 1;
    }
}

class InputTagsTest : public testing::TestWithParam<TagRow>
{
protected:
    test::TempDir dir;
};

TEST_P(InputTagsTest, AgreeWithTheProbe)
{
    const TagRow& row = GetParam();
    const std::string path = row.make(dir.path());
    ASSERT_TRUE(fs::exists(path));
    const std::string probe = RunConverter({"-hide_banner", "-i", path});
    const ProbedInput probed = ReadProbedInput(probe);
    const std::optional<InputTags> read = ReadInputTags(path, row.codec);
    // Rows marked false expect ReadInputTags to return nothing at all, and those rows end here.
    ASSERT_EQ(read.has_value(), row.read) << probe;
    if (!read)
        return;
    std::vector<std::pair<std::string, std::string>> shown, whole;
    for (const auto& [key, value] : read->tags) {
        // Values are cut the way the probe prints them, so that long values can still be compared.
        shown.emplace_back(key, AsProbed(value));
        whole.emplace_back(key, value);
    }
    PieceTags expected = probed.tags;
    std::sort(shown.begin(), shown.end());
    // Both sides are sorted so that only the set of pairs counts, not their order. Repeated keys
    // are kept.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected) << probe;
    // Values come whole, where the probe cuts them.
    if (TagValue(probed.tags, "comment").size() == 255) {
        EXPECT_TRUE(TagValue(read->tags, "comment") == LongComment) << TagValue(read->tags, "comment").size();
    }
    // The reader must find a picture exactly when the probe lists an attached picture stream.
    ASSERT_EQ(!read->picture.empty(), probed.pictureStream.has_value()) << probe;
    if (probed.pictureStream) {
        const std::string extracted = dir / "extracted";
        // The picture stream, chosen by the index the probe gave, is copied out as a single image
        // so that its bytes can be compared with the reader's.
        RunConverter({"-v", "error", "-i", path, "-map", "0:" + std::to_string(*probed.pictureStream), "-c", "copy",
                      "-frames:v", "1", "-f", "image2", "-y", extracted});
        EXPECT_EQ(read->picture, test::ReadFile(extracted));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Converter, InputTagsTest,
    testing::Values(
        TagRow{"Id3v23Utf16WithCover", "mp3", [](const std::string& d) { return MakeMp3(d, "v23.mp3", 3, true, "2021"); }},
        TagRow{"Id3v24Utf8", "mp3", [](const std::string& d) { return MakeMp3(d, "v24.mp3", 4, false, "2021-05-06"); }},
        TagRow{"Id3v24UnsynchronisedWithCover", "mp3",
               [](const std::string& d) { return Unsync(MakeMp3(d, "v24c.mp3", 4, true, "2021-05-06")); }},
        TagRow{"Id3v23UnsynchronisedWithCover", "mp3",
               [](const std::string& d) { return Unsync(MakeMp3(d, "v23c.mp3", 3, true, "2021")); }, false},
        TagRow{"Id3v23CommentsDateAndExtendedHeader", "mp3",
               [](const std::string& d) {
                   // A 2.3 tag with an extended header, a UTF-16 title, a Latin-1 artist, a date
                   // split over TYER, TDAT and TIME, one COMM frame with no description and one
                   // described "Mood", a TXXX, a second TIT2, a WXXX and a TLEN.
                   return Crafted(d, "comm.mp3",
                                  Id3Tag(3, false,
                                         {{"TIT2", Utf16(u"T\u00eftle")}, {"TPE1", Latin1("Art\xe9st")},
                                          {"TYER", Latin1("1999")}, {"TDAT", Latin1("3112")}, {"TIME", Latin1("2359")},
                                          {"COMM", std::string("\0eng\0", 5) + "plain note"},
                                          {"COMM", std::string("\0engMood\0", 9) + "calm"},
                                          {"TXXX", Latin1("CATALOG") + "CAT-1"}, {"TIT2", Latin1("second title")},
                                          {"WXXX", Latin1("") + "http://x"}, {"TLEN", Latin1("2000")}},
                                         true));
               }},
        TagRow{"Id3v22", "mp3",
               [](const std::string& d) {
                   // A 2.2 tag with three-letter ids, one UTF-16 value, a user text frame and a
                   // track number given as n/total.
                   return Crafted(d, "v22.mp3",
                                  Id3Tag(2, false,
                                         {{"TT2", Latin1("Old title")}, {"TP1", Utf16(u"Old \u00e4rtist")},
                                          {"TAL", Latin1("Old album")}, {"TYE", Latin1("1998")},
                                          {"TXX", Latin1("NOTE") + "two"}, {"TRK", Latin1("2/5")}}));
               }},
        TagRow{"Id3v24NumberedGenre", "mp3",
               [](const std::string& d) {
                   // A genre given as a number in brackets is among the things the readers leave
                   // to the probe.
                   return Crafted(d, "genre.mp3", Id3Tag(4, false, {{"TIT2", Utf8("x")}, {"TCON", Utf8("(17)")}}));
               },
               false},
        TagRow{"Id3v24Lyrics", "mp3",
               [](const std::string& d) {
                   // A USLT lyrics frame with UTF-8 text is also left to the probe.
                   return Crafted(d, "uslt.mp3",
                                  Id3Tag(4, false, {{"TIT2", Utf8("x")}, {"USLT", std::string("\3eng", 4) + Utf8("") + "la la"}}));
               },
               false},
        TagRow{"NoTagsAtAll", "mp3", [](const std::string& d) { return Crafted(d, "bare.mp3", ""); }},
        TagRow{"OggVorbisWithPicture", "vorbis",
               [](const std::string& d) { return MakeOgg(d, "v.ogg", {"-c:a", "libvorbis"}, true); }},
        TagRow{"OpusWithPicture", "opus", [](const std::string& d) { return MakeOgg(d, "o.opus", {"-c:a", "libopus"}, true); }},
        TagRow{"FlacWithPicture", "flac",
               [](const std::string& d) {
                   const std::string path = d + "/f.flac";
                   std::vector<std::string> arguments{"-v", "error", "-f", "lavfi", "-i", test::toneSource({2, 440, 44100}),
                                                      "-i", Cover(d), "-map", "0", "-map", "1", "-c:v", "copy",
                                                      "-disposition:v", "attached_pic"};
                   const auto tags = Tagged(d, {"-metadata", "date=2021"});
                   arguments.insert(arguments.end(), tags.begin(), tags.end());
                   arguments.insert(arguments.end(), {"-y", path});
                   RunConverter(arguments);
                   return path;
               }},
        TagRow{"WavWrittenByTheConverter", "pcm_s16le",
               [](const std::string& d) {
                   const std::string path = d + "/w.wav";
                   std::vector<std::string> arguments{"-v", "error", "-f", "lavfi", "-i", test::toneSource({2, 440, 44100})};
                   const auto tags = Tagged(d, {"-metadata", "date=2021", "-metadata", "copyright=(c) Me"});
                   arguments.insert(arguments.end(), tags.begin(), tags.end());
                   arguments.insert(arguments.end(), {"-y", path});
                   RunConverter(arguments);
                   return path;
               }},
        TagRow{"WavWithoutTags", "pcm_s16le", [](const std::string& d) { return MakeWav(d, "bare.wav", "", ""); }},
        TagRow{"WavInfoAfterTheSamplesWithItsOwnNames", "pcm_s16le",
               [](const std::string& d) {
                   // The 27-byte JUNK chunk is padded to an even length before the samples, and
                   // the INFO list comes after them with IENG, ITRK and ICRD items.
                   return MakeWav(d, "after.wav", Chunk("JUNK", std::string(27, '\0')),
                                  Info({{"INAM", "Odd"}, {"IENG", "Engineer \xc3\xa9"}, {"ITRK", "7"}, {"ICRD", "1999-01-02"}}));
               }},
        TagRow{"WavInfoInLatin1", "pcm_s16le",
               [](const std::string& d) { return MakeWav(d, "latin.wav", Info({{"INAM", "Caf\xe9"}}), ""); }, false},
        TagRow{"WavTrackGivenTwice", "pcm_s16le",
               [](const std::string& d) { return MakeWav(d, "twice.wav", Info({{"IPRT", "1"}, {"ITRK", "2"}}), ""); }, false},
        TagRow{"WavWithBroadcastChunk", "pcm_s16le",
               [](const std::string& d) { return MakeWav(d, "bext.wav", Chunk("bext", std::string(602, ' ')), ""); },
               false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace brisquel
