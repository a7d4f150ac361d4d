// Reading and writing the delay and padding of an MP3's length header, on frames built here
// byte by byte, and the claims each copied piece ends up with.
#include "engine/mp3_piece_header.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace brisquel {
namespace {

struct Layout
{
    bool mpeg1 = true;
    bool mono = false;
    std::uint32_t flags = 15; // frames, bytes, table, quality
    std::string name = "Info";
    std::string encoder = "LAME3.100";
};

std::string Header(const Layout& layout)
{
    // 128 kbit/s at 44100 Hz (417 bytes), or 64 kbit/s at 22050 Hz (208 bytes).
    std::string bytes{'\xFF', layout.mpeg1 ? '\xFB' : '\xF3', layout.mpeg1 ? '\x90' : '\x80', layout.mono ? '\xC0' : '\x00'};
    return bytes;
}

// A length header frame claiming a delay of 576 and a padding of 1000, then the next frame's
// header.
std::string InfoFrame(const Layout& layout)
{
    std::string frame = Header(layout);
    frame.resize(layout.mpeg1 ? 417 : 208, '\0');
    std::size_t at = 4 + (layout.mpeg1 ? (layout.mono ? 17 : 32) : (layout.mono ? 9 : 17));
    frame.replace(at, 4, layout.name);
    frame[at + 7] = static_cast<char>(layout.flags);
    at += 8 + (layout.flags & 1 ? 4 : 0) + (layout.flags & 2 ? 4 : 0) + (layout.flags & 4 ? 100 : 0) + (layout.flags & 8 ? 4 : 0);
    frame.replace(at, layout.encoder.size(), layout.encoder);
    frame.replace(at + 21, 3, std::string{'\x24', '\x03', '\xE8'}); // 576 << 12 | 1000
    return frame + Header(layout);
}

struct TagCase
{
    const char* name;
    std::string bytes;
    std::optional<std::size_t> frameStart; // none: no header found
    bool honoured = true;
};

void PrintTo(const TagCase& c, std::ostream* out) { *out << c.name; }

class InfoTag : public testing::TestWithParam<TagCase>
{
};

TEST_P(InfoTag, IsFoundWhereTheFirstFrameCarriesIt)
{
    const TagCase& c = GetParam();
    const auto tag = FindInfoTag(c.bytes);
    ASSERT_EQ(tag.has_value(), c.frameStart.has_value());
    if (!tag)
        return;
    EXPECT_EQ(tag->frameStart, *c.frameStart);
    EXPECT_EQ(tag->delay, 576);
    EXPECT_EQ(tag->padding, 1000);
    EXPECT_EQ(tag->honoured, c.honoured);

    // Written afresh: the new claims (kept to twelve bits) and a check sum over the frame's
    // bytes before it; nothing else changes.
    std::string bytes = c.bytes;
    SetEncoderPadding(bytes, *tag, 0, 5000);
    const auto written = FindInfoTag(bytes);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->delay, 0);
    EXPECT_EQ(written->padding, 4095);
    const std::uint16_t crc = InfoTagCrc(std::string_view(bytes).substr(tag->frameStart, tag->crcField - tag->frameStart));
    EXPECT_EQ(static_cast<unsigned char>(bytes[tag->crcField]), crc >> 8);
    EXPECT_EQ(static_cast<unsigned char>(bytes[tag->crcField + 1]), crc & 0xFF);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i < tag->paddingField || (i >= tag->paddingField + 3 && i < tag->crcField) || i >= tag->crcField + 2) {
            ASSERT_EQ(bytes[i], c.bytes[i]) << "byte " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, InfoTag,
    testing::Values(TagCase{"Mpeg1Stereo", InfoFrame({}), 0}, TagCase{"Mpeg1Mono", InfoFrame({true, true}), 0},
                    TagCase{"Mpeg2Stereo", InfoFrame({false, false}), 0},
                    TagCase{"Mpeg2MonoXing", InfoFrame({false, true, 15, "Xing"}), 0},
                    TagCase{"NoTableNoQuality", InfoFrame({true, false, 3}), 0},
                    // A stray sync word that no frame follows is junk.
                    TagCase{"BehindJunk", std::string("junk\xFF\xFB\x90\x00junk", 12) + InfoFrame({}), 12},
                    TagCase{"EncoderNotHonoured", InfoFrame({true, false, 15, "Info", "GOGO"}), 0, false},
                    TagCase{"AudioFrameFirst", InfoFrame({true, false, 15, "Abcd"}), std::nullopt},
                    TagCase{"TagCutShort", InfoFrame({}).substr(0, 150), std::nullopt},
                    TagCase{"NoFrame", std::string(600, '\xFF'), std::nullopt}, TagCase{"Nothing", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InfoTagCrc, IsCrc16Arc)
{
    EXPECT_EQ(InfoTagCrc("123456789"), 0xBB3D);
    EXPECT_EQ(InfoTagCrc(""), 0);
}

TEST(Id3v2, LengthCountsHeaderSizeAndFooter)
{
    using namespace std::string_literals;
    EXPECT_EQ(Id3v2Length("ID3\x03\x00\x00\x00\x00\x02\x01"s), 10u + 257);
    EXPECT_EQ(Id3v2Length("ID3\x04\x00\x10\x00\x00\x00\x05"s), 10u + 5 + 10) << "a footer";
    EXPECT_EQ(Id3v2Length("ID3\x03\x00\x10\x00\x00\x00\x05"s), 10u + 5) << "no footer before version 4";
    EXPECT_EQ(Id3v2Length("ID3\x03\x00\x00\x00\x00\x80\x05"s), 0u) << "not a size";
    EXPECT_EQ(Id3v2Length("ID3\x03\x00\x00\x00"s), 0u);
    EXPECT_EQ(Id3v2Length("\xFF\xFB\x90\x00\x00\x00\x00\x00\x00\x00"s), 0u);
}

// The input's delay goes to the first piece, its padding to the last; what the writer put in
// the pieces (a delay taken from the wrong end of the input) goes.
TEST(Mp3Pieces, FirstKeepsTheDelayLastThePaddingTheOthersClaimNone)
{
    using namespace std::string_literals;
    test::TempDir dir;
    const std::string tag = "ID3\x03\x00\x00\x00\x00\x00\x0A"s + std::string(10, '\0');
    const std::string input = dir / "in.mp3";
    ASSERT_TRUE(test::WriteFile(input, tag + InfoFrame({})));
    std::string wrong = InfoFrame({});
    SetEncoderPadding(wrong, *FindInfoTag(wrong), 3567, 4000);
    const std::vector<std::string> pieces{dir / "p0.mp3", dir / "p1.mp3", dir / "p2.mp3"};
    for (const std::string& piece : pieces)
        ASSERT_TRUE(test::WriteFile(piece, tag + wrong + std::string(500, '\x55')));
    const std::string before = test::ReadFile(input);

    EXPECT_EQ(FinishMp3Pieces(input, pieces), "");
    const std::pair<int, int> expected[] = {{576, 0}, {0, 0}, {0, 1000}};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto found = FindInfoTag(test::ReadFile(pieces[i]).substr(tag.size()));
        ASSERT_TRUE(found) << pieces[i];
        EXPECT_EQ(std::make_pair(found->delay, found->padding), expected[i]) << pieces[i];
    }
    EXPECT_EQ(test::ReadFile(input), before);
    EXPECT_DOUBLE_EQ(Mp3TrimmedSeconds(input), (576 + 1000) / 44100.0) << "what a player drops of the input";
    EXPECT_EQ(Mp3TrimmedSeconds(dir / "missing.mp3"), 0);

    // One piece is first and last; a piece that cannot be opened is reported.
    EXPECT_EQ(FinishMp3Pieces(input, {pieces[1]}), "");
    const auto alone = FindInfoTag(test::ReadFile(pieces[1]).substr(tag.size()));
    EXPECT_EQ(std::make_pair(alone->delay, alone->padding), std::make_pair(576, 1000));
    EXPECT_NE(FinishMp3Pieces(input, {dir / "missing.mp3"}), "");
}

} // namespace
} // namespace brisquel
