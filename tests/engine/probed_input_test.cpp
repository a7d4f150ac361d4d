// What the probe's description of an input tells beyond its length, and the metadata file
// that gives a piece its own values, or the options that do in the conversion.
#include "engine/piece_tagging.h"
#include "engine/piece_tags.h"
#include "engine/probed_input.h"
#include "process/command_line.h"

#include <gtest/gtest.h>

namespace brisquel {
namespace {

// As the converter prints it: a two-line comment, chapters, a stream of another kind between
// the audio and the picture.
constexpr const char* BookProbe = R"(Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'book.m4b':
  Metadata:
    major_brand     : M4A 
    title           : Whole Book
    comment         : first line
                    : second line
    compatible_brands: M4A isomiso2
  Duration: 00:00:15.00, start: 0.000000, bitrate: 71 kb/s
  Chapters:
    Chapter #0:0: start 0.000000, end 4.000000
      Metadata:
        title           : -dash = eq
    Chapter #0:1: start 4.250000, end 15.000000
      Metadata:
        title           : Zwei ü
        artist          : Guest
  Stream #0:0[0x1](und): Audio: aac (LC) (mp4a / 0x6134706D), 44100 Hz, mono, fltp, 69 kb/s (default)
    Metadata:
      handler_name    : SoundHandler
  Stream #0:1[0x3](eng): Data: bin_data (text / 0x74786574), 0 kb/s
  Stream #0:2[0x0]: Video: mjpeg (Baseline), yuvj420p(pc, bt470bg/unknown/unknown), 64x64, 90k tbn (attached pic)
At least one output file must be specified
)";

// Ogg keeps its tags in the stream; a second input and an output say nothing of the first.
constexpr const char* OggProbe = R"(Input #0, ogg, from 'a.ogg':
  Duration: 00:00:15.00, start: 0.000000, bitrate: 16 kb/s
  Stream #0:0(und): Audio: vorbis, 44100 Hz, mono, fltp, 80 kb/s
    Metadata:
      title           : Stream Title
      TRACKTOTAL      : 3
  Stream #0:1: Video: theora, yuv420p, 32x32, 25 tbr
Input #1, mp3, from 'b.mp3':
  Metadata:
    title           : Other
    Chapter #0:0: start 1.000000, end 2.000000
)";

TEST(ProbedInput, ReadsTagsChaptersAndThePicture)
{
    const ProbedInput book = ReadProbedInput(BookProbe);
    EXPECT_EQ(TagValue(book.tags, "TITLE"), "Whole Book");
    EXPECT_EQ(TagValue(book.tags, "comment"), "first line\nsecond line");
    EXPECT_EQ(TagValue(book.tags, "compatible_brands"), "M4A isomiso2");
    EXPECT_EQ(TagValue(book.tags, "major_brand"), "M4A ");
    EXPECT_EQ(TagValue(book.tags, "handler_name"), "");
    ASSERT_EQ(book.chapters.size(), 2u);
    EXPECT_EQ(book.chapters[0].at, 0);
    EXPECT_EQ(book.chapters[0].title, "-dash = eq");
    EXPECT_EQ(book.chapters[1].at, 4.25);
    EXPECT_EQ(book.chapters[1].title, "Zwei ü");
    EXPECT_EQ(book.chapters[1].tags, (PieceTags{{"artist", "Guest"}}));
    EXPECT_EQ(book.pictureStream, 2);

    const ProbedInput ogg = ReadProbedInput(OggProbe);
    EXPECT_EQ(TagValue(ogg.tags, "title"), "Stream Title");
    EXPECT_TRUE(ogg.chapters.empty());
    EXPECT_FALSE(ogg.pictureStream);
}

TEST(ProbedInput, ChaptersModeFallsBackToTheClockWithoutMarks)
{
    SplitMode mode;
    mode.kind = SplitKind::Chapters;
    EXPECT_EQ(TakeChapterMarks(mode, BookProbe), "");
    EXPECT_EQ(mode.kind, SplitKind::Chapters);
    EXPECT_EQ(mode.cuts.size(), 2u);
    EXPECT_NE(TakeChapterMarks(mode, OggProbe), "");
    EXPECT_EQ(mode.kind, SplitKind::Every);
}

TEST(PieceTagText, EscapesEveryValueAndWritesTheTrackAsTheFormatReadsIt)
{
    const PieceTagValues values{"a=b;c#d\\e\nf", 2, 12, {{"ISRC", "-x"}}};
    EXPECT_EQ(FfMetadataText(*TagFormatOf(".mp3"), values, "AAAA="),
              ";FFMETADATA1\ntitle=a\\=b\\;c\\#d\\\\e\\\nf\ntrack=2/12\nISRC=-x\n");
    EXPECT_EQ(FfMetadataText(*TagFormatOf(".ogg"), values, "AAAA="),
              ";FFMETADATA1\ntitle=a\\=b\\;c\\#d\\\\e\\\nf\ntrack=2\nTRACKTOTAL=12\nISRC=-x\nMETADATA_BLOCK_PICTURE=AAAA\\=\n");
    EXPECT_EQ(TagFormatOf(".wav"), nullptr);
    EXPECT_EQ(PieceTitle("", "Book", 2, 12), "Book (2/12)");
    EXPECT_EQ(PieceTitle("Intro", "Book", 1, 12), "Intro");
    EXPECT_EQ(PieceTitle("", "Book", 1, 1), "");
}

// A conversion that writes every piece as an output of its own gives each its values, each
// the argument of -metadata and never an option of its own; what those arguments cannot
// carry, and a picture the conversion may not have written yet, are left to the tag runs.
TEST(PieceTagText, GoIntoAConversionOfOneOutputPerPieceElseToTheRuns)
{
    InputTagFacts input;
    input.title = "-Book";
    std::vector<PlannedPiece> planned(2);
    planned[1].title = "Side \"B\"";
    planned[1].tags = {{"ISRC", "-x"}};
    const TagJob job{"program", "conv", ".flac", false, "scratch-", input, planned};
    PieceTagging tagging(job, std::vector<std::string>(2));
    const auto options = tagging.inConversion();
    ASSERT_TRUE(options);
    ASSERT_EQ(options->size(), 2u);
    using Arguments = std::vector<std::string>;
    // An MP4 input's container header is no tag of a piece.
    const Arguments start{"-map_chapters", "-1", "-metadata", "major_brand=", "-metadata", "minor_version=",
                          "-metadata", "compatible_brands="};
    Arguments first = start, second = start;
    first.insert(first.end(), {"-metadata", "title=-Book (1/2)", "-metadata", "track=1", "-metadata", "TRACKTOTAL=2"});
    second.insert(second.end(), {"-metadata", "title=Side \"B\"", "-metadata", "track=2", "-metadata", "TRACKTOTAL=2",
                                 "-metadata", "ISRC=-x"});
    EXPECT_EQ(SplitCommandLine((*options)[0]), first);
    EXPECT_EQ(SplitCommandLine((*options)[1]), second);
    std::string error;
    EXPECT_FALSE(tagging.nextRun(error));

    struct Case
    {
        const char* why;
        std::string extension;
        std::string cover;
        PieceTags tags;
    };
    for (const Case& c : {Case{"picture", ".flac", "cover.jpg", {}}, Case{"empty value", ".flac", "", {{"ISRC", ""}}},
                          Case{"key with =", ".flac", "", {{"A=B", "c"}}}, Case{"stream tags", ".ogg", "", {}},
                          Case{"longer than a command line takes", ".flac", "", {{"COMMENT", std::string(20000, 'x')}}}}) {
        SCOPED_TRACE(c.why);
        TagJob runs = job;
        runs.extension = c.extension;
        runs.input.coverPath = c.cover;
        runs.planned[1].tags = c.tags;
        PieceTagging left(runs, std::vector<std::string>(2, "piece.flac"));
        EXPECT_FALSE(left.inConversion());
    }
}

} // namespace
} // namespace brisquel
