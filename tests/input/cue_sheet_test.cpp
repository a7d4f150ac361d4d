// Cue sheets read from their bytes: encodings, pregaps, several files, long times, and the
// lines that refuse a sheet; then where each file of a sheet is cut, and with which tags.
#include "input/cue_intake.h"
#include "input/cue_sheet.h"
#include "input/cue_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iconv.h>
#include <ostream>

namespace brisquel {
namespace {

// `text` in `encoding` (an iconv name), with `mark` before it.
std::string Encoded(const std::string& text, const char* encoding, const std::string& mark = {})
{
    // Converts from UTF-8 with iconv; failures are EXPECTs, not ASSERTs, since the function
    // returns a value.
    const iconv_t converter = iconv_open(encoding, "UTF-8");
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1)) << encoding;
    std::string in = text;
    // Each UTF-8 byte becomes at most two UTF-16 bytes, so four times the input is room enough for
    // the encodings used here.
    std::string out(in.size() * 4, '\0');
    char* from = in.data();
    char* to = out.data();
    std::size_t left = in.size();
    std::size_t room = out.size();
    EXPECT_NE(iconv(converter, &from, &left, &to, &room), static_cast<std::size_t>(-1)) << encoding;
    iconv_close(converter);
    // `room` is what iconv left unwritten, so this trims `out` to the converted bytes.
    out.resize(out.size() - room);
    // The mark is prepended raw, not converted, so the byte order mark bytes given are the ones
    // the sheet starts with.
    return mark + out;
}

// One expected track: `file` indexes the sheet's files and `start` is in seconds.
struct Track
{
    int number;
    int file;
    double start;
    std::string title;
    std::string performer = {};
};

// An empty `files` or `album` skips that check. A non-empty `error` means the sheet must be
// refused with a message starting with it.
struct SheetCase
{
    const char* name;
    std::string bytes;
    std::vector<Track> tracks;
    std::vector<std::string> files = {};
    std::string error = {}; // the start of the refusal
    std::string album = {};
};

// Lets gtest print a case by its name instead of its raw, possibly non-UTF-8 bytes.
void PrintTo(const SheetCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each sheet is reused in several encodings below; Western also uses CR LF line ends.
const std::string Russian = "PERFORMER \"Кино\"\nTITLE \"Группа крови\"\nFILE \"Кино.flac\" WAVE\n"
                            "  TRACK 01 AUDIO\n    TITLE \"Группа крови\"\n    INDEX 01 00:00:00\n"
                            "  TRACK 02 AUDIO\n    TITLE \"Закрой за мной дверь, я ухожу\"\n    INDEX 01 04:45:00\n";
const std::string Japanese = "PERFORMER \"宇多田ヒカル\"\nTITLE \"ファースト・ラヴ\"\nFILE \"album.wav\" WAVE\n"
                             "  TRACK 01 AUDIO\n    TITLE \"オートマティック\"\n    INDEX 01 00:00:00\n"
                             "  TRACK 02 AUDIO\n    TITLE \"ファースト・ラヴ\"\n    INDEX 01 05:30:00\n";
const std::string Western = "PERFORMER \"Björk\"\r\nTITLE \"Début\"\r\nFILE \"Début.wav\" WAVE\r\n"
                            "  TRACK 01 AUDIO\r\n    TITLE \"Human Behaviour\"\r\n    INDEX 01 00:00:00\r\n"
                            "  TRACK 02 AUDIO\r\n    TITLE \"Crying – Café Noël\"\r\n    INDEX 01 04:12:00\r\n";
// As a ripper writes it: remarks, a catalogue number, flags, ISRCs, a pregap.
const std::string Ripped = "REM GENRE \"Art Rock\"\nREM DATE 1973\nREM DISCID 2C0A3B04\nREM COMMENT \"ExactAudioCopy v1.6\"\n"
                           "CATALOG 0724382975229\nPERFORMER \"The Band\"\nTITLE \"Side \"A\" & B\"\nFILE \"Range.wav\" WAVE\n"
                           "  TRACK 01 AUDIO\n    TITLE \"Speak\"\n    PERFORMER \"The Band\"\n    ISRC GBAYE7300001\n"
                           "    FLAGS DCP\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    TITLE \"Breathe\"\n"
                           "    SONGWRITER \"Someone\"\n    INDEX 00 01:07:10\n    INDEX 01 01:09:00\n";

std::vector<SheetCase> Sheets()
{
    // INDEX times are mm:ss:ff at 75 frames a second, so 04:12:00 is 252 s, 04:45:00 is 285 s and
    // 05:30:00 is 330 s. In Ripped, track 2 starts at its INDEX 01, 01:09:00 = 69 s, not at its
    // INDEX 00. Minutes may pass 99, so 100:00:01 is 6000 + 1/75 s. A frame of 75 or a second of
    // 60 refuses the sheet. BrokenUtf16 is a mark plus five bytes, an odd count. In Ripped the
    // album title keeps its inner quotes.
    return {
        {"Utf8", Western, {{1, 0, 0, "Human Behaviour"}, {2, 0, 252, "Crying – Café Noël"}}, {"Début.wav"}, {}, "Début"},
        {"Utf8WithMark", "\xEF\xBB\xBF" + Russian, {{1, 0, 0, "Группа крови"}, {2, 0, 285, "Закрой за мной дверь, я ухожу"}},
         {"Кино.flac"}, {}, "Группа крови"},
        {"Utf16LittleEndian", Encoded(Russian, "UTF-16LE", "\xFF\xFE"), {{1, 0, 0, "Группа крови"}, {2, 0, 285, "Закрой за мной дверь, я ухожу"}},
         {"Кино.flac"}},
        {"Utf16BigEndian", Encoded(Japanese, "UTF-16BE", "\xFE\xFF"), {{1, 0, 0, "オートマティック"}, {2, 0, 330, "ファースト・ラヴ"}}},
        {"Cp1251", Encoded(Russian, "CP1251"), {{1, 0, 0, "Группа крови"}, {2, 0, 285, "Закрой за мной дверь, я ухожу"}},
         {"Кино.flac"}, {}, "Группа крови"},
        {"ShiftJis", Encoded(Japanese, "SHIFT_JIS"), {{1, 0, 0, "オートマティック"}, {2, 0, 330, "ファースト・ラヴ"}}, {"album.wav"}, {},
         "ファースト・ラヴ"},
        {"Cp1252", Encoded(Western, "CP1252"), {{1, 0, 0, "Human Behaviour"}, {2, 0, 252, "Crying – Café Noël"}}, {"Début.wav"}},
        {"Ripped", Ripped, {{1, 0, 0, "Speak", "The Band"}, {2, 0, 69, "Breathe"}}, {"Range.wav"}, {}, "Side \"A\" & B"},
        // The pregap of track 2 ends file 1; its INDEX 01 starts file 2.
        {"SeveralFiles",
         "FILE \"01.wav\" WAVE\n TRACK 01 AUDIO\n  INDEX 01 00:00:00\n TRACK 02 AUDIO\n  INDEX 00 04:20:50\n"
         "FILE \"02.wav\" WAVE\n  INDEX 01 00:00:00\n TRACK 03 AUDIO\n  INDEX 01 03:00:00\nFILE 03.wav WAVE\n"
         " TRACK 04 AUDIO\n  INDEX 01 00:00:00\n",
         {{1, 0, 0, ""}, {2, 1, 0, ""}, {3, 1, 180, ""}, {4, 2, 0, ""}}, {"01.wav", "02.wav", "03.wav"}},
        {"PastHundredMinutes",
         "FILE \"long.flac\" WAVE\n TRACK 01 AUDIO\n  INDEX 01 00:00:00\n TRACK 02 AUDIO\n  INDEX 01 99:59:74\n"
         " TRACK 03 AUDIO\n  INDEX 01 100:00:01\n TRACK 04 AUDIO\n  INDEX 01 1234:05:06\n",
         {{1, 0, 0, ""}, {2, 0, 5999 + 74 / 75.0, ""}, {3, 0, 6000 + 1 / 75.0, ""}, {4, 0, 1234 * 60 + 5 + 6 / 75.0, ""}}},
        {"UnknownCommandsAndBlankLines", "\n\nCDTEXTFILE x.cdt\nFILE a.wav WAVE\n\n TRACK 01 AUDIO\n  PREGAP 00:02:00\n"
                                         "  FROBNICATE 1 2 3\n  INDEX 01 00:00:10\n  POSTGAP 00:01:00\n",
         {{1, 0, 10 / 75.0, ""}}},
        {"BadFrames", "FILE a.wav WAVE\n TRACK 01 AUDIO\n  INDEX 01 00:00:75\n", {}, {}, "line 3:"},
        {"BadSeconds", "FILE a.wav WAVE\n TRACK 01 AUDIO\n  INDEX 01 00:60:00\n", {}, {}, "line 3:"},
        {"TrackBeforeFile", "TITLE x\n TRACK 01 AUDIO\n", {}, {}, "line 2: TRACK before any FILE"},
        {"IndexOutsideTrack", "FILE a.wav WAVE\n INDEX 01 00:00:00\n", {}, {}, "line 2: INDEX outside a TRACK"},
        {"NoIndexOne", "FILE a.wav WAVE\n TRACK 01 AUDIO\n  INDEX 00 00:00:00\n TRACK 02 AUDIO\n  INDEX 01 00:10:00\n", {}, {},
         "line 4: track 1 has no INDEX 01"},
        {"TracksOutOfOrder", "FILE a.wav WAVE\n TRACK 02 AUDIO\n  INDEX 01 00:00:00\n TRACK 01 AUDIO\n", {}, {},
         "line 4: TRACK 1 after TRACK 2"},
        {"StartsGoingBack", "FILE a.wav WAVE\n TRACK 01 AUDIO\n  INDEX 01 01:00:00\n TRACK 02 AUDIO\n  INDEX 01 00:30:00\n", {}, {},
         "line 5:"},
        {"NoTrack", "TITLE \"nothing\"\nFILE a.wav WAVE\n", {}, {}, "line 2: no TRACK"},
        {"LongLine", "FILE a.wav WAVE\n TRACK 01 AUDIO\n  TITLE \"" + std::string(5000, 'x') + "\"\n", {}, {}, "line 3: the line is too long"},
        {"ControlCharacter", "FILE a.wav WAVE\n TRACK 01 AUDIO\n  TITLE \"a\x01" "b\"\n", {}, {}, "line 3: a control character"},
        {"BrokenUtf16", std::string("\xFF\xFE" "F\0I\0L", 7), {}, {}, "the UTF-16 text ends in half a character"},
    };
}

class CueSheetRead : public testing::TestWithParam<SheetCase>
{
};

TEST_P(CueSheetRead, GivesTracksTimesAndTexts)
{
    const SheetCase& c = GetParam();
    const CueText text = DecodeCueText(c.bytes);
    // A decoding error is put in the same shape as a parse error, so one check below covers both.
    const CueSheetResult result = text.error.empty() ? ParseCueSheet(text.text) : CueSheetResult{{}, text.error};
    if (!c.error.empty()) {
        // Only the start is compared, so a case can pin the line number without the whole message.
        EXPECT_TRUE(result.error.starts_with(c.error)) << result.error;
        return;
    }
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.sheet.tracks.size(), c.tracks.size());
    for (std::size_t i = 0; i < c.tracks.size(); ++i) {
        const CueTrack& got = result.sheet.tracks[i];
        EXPECT_EQ(got.number, c.tracks[i].number);
        EXPECT_EQ(got.file, c.tracks[i].file) << "track " << got.number;
        // EXPECT_NEAR because frame fractions such as 74/75 s are not exact in a double.
        EXPECT_NEAR(got.start, c.tracks[i].start, 1e-9) << "track " << got.number;
        EXPECT_EQ(got.title, c.tracks[i].title);
        EXPECT_EQ(got.performer, c.tracks[i].performer);
    }
    if (!c.files.empty()) {
        EXPECT_EQ(result.sheet.files, c.files);
    }
    if (!c.album.empty()) {
        EXPECT_EQ(result.sheet.title, c.album);
    }
}

// Test names are the case names, so a failure names its sheet.
INSTANTIATE_TEST_SUITE_P(Sheets, CueSheetRead, testing::ValuesIn(Sheets()),
                         [](const testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

TEST(CueSheetEncoding, NamedEncodingOverridesDetection)
{
    const std::string bytes = Encoded(Russian, "CP1251");
    // Given the encoding, the CP1251 bytes read back as exactly the UTF-8 sheet.
    EXPECT_EQ(DecodeCueText(bytes, "CP1251").text, Russian);
    // Read as the wrong code page, the text is not the sheet's, but it is still text.
    EXPECT_NE(DecodeCueText(bytes, "KOI8-R").text, Russian);
    // An encoding name iconv does not know is an error, not a fallback.
    EXPECT_EQ(DecodeCueText(bytes, "NO-SUCH-CODE-PAGE").error, "unknown text encoding NO-SUCH-CODE-PAGE");
}

// Pregaps stay with the track before; a file's start goes to its first track; a file in
// which no track starts is the track that plays on; tags come from the track, else the disc.
TEST(CueSheetCuts, PlacesCutsPerFileWithTitlesAndTags)
{
    // Adds b.wav, whose track 3 has a pregap at 0 and INDEX 01 at 2 s, and c.wav, in which no
    // track starts.
    const CueSheetResult read = ParseCueSheet(
        Ripped + "FILE \"b.wav\" WAVE\n TRACK 03 AUDIO\n  TITLE \"Hidden\"\n  INDEX 00 00:00:00\n  INDEX 01 00:02:00\n"
                 " TRACK 04 AUDIO\n  TITLE \"Plays on\"\n  INDEX 01 01:00:00\nFILE \"c.wav\" WAVE\n");
    ASSERT_EQ(read.error, "");
    const auto cuts = CueSheetCuts(read.sheet);
    ASSERT_EQ(cuts.size(), 3u);
    ASSERT_EQ(cuts[0].size(), 2u);
    EXPECT_EQ(cuts[0][0].at, 0);
    EXPECT_EQ(cuts[0][0].title, "Speak");
    EXPECT_EQ(cuts[0][1].at, 69); // at INDEX 01, not at the pregap's 67.13 s
    EXPECT_EQ(cuts[0][1].title, "Breathe");
    ASSERT_EQ(cuts[1].size(), 2u);
    EXPECT_EQ(cuts[1][0].at, 0);
    // At 0 rather than 2 s: the file's start goes to its first track, pregap and all.
    EXPECT_EQ(cuts[1][0].title, "Hidden");
    // Track 4's INDEX 01 01:00:00 in b.wav is 60 s.
    EXPECT_EQ(cuts[1][1].at, 60);
    ASSERT_EQ(cuts[2].size(), 1u);
    // c.wav has one cut, for track 4, which plays on into it.
    EXPECT_EQ(cuts[2][0].title, "Plays on");

    // Disc-level fields fill the track's tags. PERFORMER gives artist and album_artist, REM
    // GENRE/DATE/COMMENT give genre, date and comment, DISCID keeps its name, and CATALOG becomes
    // BARCODE. ISRC comes from the track.
    const PieceTags first{{"artist", "The Band"}, {"album_artist", "The Band"}, {"album", "Side \"A\" & B"},
                          {"genre", "Art Rock"},  {"date", "1973"},           {"DISCID", "2C0A3B04"},
                          {"comment", "ExactAudioCopy v1.6"}, {"ISRC", "GBAYE7300001"}, {"BARCODE", "0724382975229"}};
    EXPECT_EQ(cuts[0][0].tags, first);
    // Track 2 has its own SONGWRITER as composer; with no PERFORMER of its own, its artist comes
    // from the disc.
    const PieceTags& second = cuts[0][1].tags;
    EXPECT_NE(std::find(second.begin(), second.end(), std::pair<std::string, std::string>("composer", "Someone")), second.end());
    EXPECT_NE(std::find(second.begin(), second.end(), std::pair<std::string, std::string>("artist", "The Band")), second.end());
}

} // namespace
} // namespace brisquel
