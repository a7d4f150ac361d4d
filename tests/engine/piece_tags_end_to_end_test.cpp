// Pieces as players list them, through the driver and the real converter: one per chapter
// mark, each titled by its chapter; and on every piece of every format that holds them, the
// input's tags, its own title and track k/N, and the input's picture.
#include "converter_batch.h"
#include "engine/cover_art.h"
#include "engine/ogg_header.h"
#include "engine/probed_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace brisquel {
namespace {

namespace fs = std::filesystem;

using test::RunConverter;

// Titles the metadata file and the converter's options must pass through untouched.
const std::vector<std::string> ChapterTitles = {"Ein Anfang = ü", "-map 0; #2", "Drei\\vier"};
const std::vector<double> ChapterStarts = {0, 4.25, 9.5};
constexpr double InputSeconds = 15;

// The metadata file's escapes, as the test writes its own.
std::string Escaped(const std::string& text)
{
    std::string escaped;
    for (const char c : text)
        escaped += std::string(c == '=' || c == ';' || c == '#' || c == '\\' ? "\\" : "") + c;
    return escaped;
}

class PieceTags : public test::ConverterBatch
{
protected:
    // A 15-second tone with the book's tags, `chapters` marks and, when `picture`, a cover.
    std::string makeInput(const std::string& name, const std::vector<std::string>& codec, bool chapters, bool picture)
    {
        std::string text = ";FFMETADATA1\ntitle=The Book\nartist=An Author\nalbum=Collected\ndate=2021\ngenre=Speech\n"
                           "TRACKTOTAL=12\n";
        // The Ogg writer takes no picture stream: an Opus input holds its cover as a comment.
        const bool pictureComment = picture && name.ends_with(".opus");
        if (pictureComment) {
            const std::string cover = dir / (name + ".jpg");
            RunConverter({"-v", "error", "-f", "lavfi", "-i", "color=blue:s=32x32:d=1", "-frames:v", "1", "-y", cover});
            text += "METADATA_BLOCK_PICTURE=" + PictureComment(test::ReadFile(cover)) + "\n";
            picture = false;
        }
        for (std::size_t i = 0; chapters && i < ChapterStarts.size(); ++i) {
            const double end = i + 1 < ChapterStarts.size() ? ChapterStarts[i + 1] : InputSeconds;
            text += "[CHAPTER]\nTIMEBASE=1/1000\nSTART=" + std::to_string(static_cast<int>(ChapterStarts[i] * 1000))
                + "\nEND=" + std::to_string(static_cast<int>(end * 1000)) + "\ntitle=" + Escaped(ChapterTitles[i]) + "\n";
        }
        const std::string meta = dir / (name + ".txt");
        EXPECT_TRUE(test::WriteFile(meta, text));
        const std::string input = dir / name;
        std::vector<std::string> arguments{"-v", "error", "-f", "lavfi", "-i", test::toneSource({InputSeconds, 440, 44100}),
                                           "-i", meta};
        if (picture)
            arguments.insert(arguments.end(), {"-f", "lavfi", "-i", "color=blue:s=32x32:d=1"});
        arguments.insert(arguments.end(), {"-map", "0:a", "-map_metadata", "1", "-map_chapters", chapters ? "1" : "-1"});
        if (picture)
            arguments.insert(arguments.end(), {"-map", "2:v", "-frames:v", "1", "-c:v", "mjpeg", "-disposition:v", "attached_pic"});
        arguments.insert(arguments.end(), codec.begin(), codec.end());
        arguments.insert(arguments.end(), {"-y", input});
        RunConverter(arguments);
        EXPECT_TRUE(fs::exists(input)) << input;
        if (pictureComment) {
            EXPECT_TRUE(probe(input).pictureStream) << input;
        }
        return input;
    }

    std::string decoded() const
    {
        fs::create_directories(dir / "decoded");
        return dir / "decoded";
    }

    // Runs the converter through a wrapper that logs each run's arguments; the log's path.
    std::string logRuns()
    {
        const std::string program = dir / "logged";
        fs::create_directories(program + "/data");
        const std::string log = dir / "runs.log";
        test::WriteFile(program + "/data/conv.exe",
                        "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + log + "'\nexec '"
                            + fs::canonical(test::BinFolder() + "/data/conv.exe").string() + "' \"$@\"\n");
        fs::permissions(program + "/data/conv.exe", fs::perms::owner_all);
        host.program = program;
        return log;
    }

    static ProbedInput probe(const std::string& path) { return ReadProbedInput(RunConverter({"-hide_banner", "-i", path})); }
};

struct ChapterRow
{
    const char* name;
    std::vector<std::string> codec;
};

void PrintTo(const ChapterRow& row, std::ostream* out)
{
    *out << row.name;
}

class ChapterSplit : public PieceTags, public testing::WithParamInterface<ChapterRow>
{
};

// Each chapter is a piece that starts at its mark and carries the chapter's title exactly.
// FLAC pieces are cut to the sample, so their lengths place every start.
TEST_P(ChapterSplit, OnePiecePerMarkTitledByItsChapter)
{
    const std::string input = makeInput(GetParam().name, GetParam().codec, true, false);
    host.splitMode_.kind = SplitKind::Chapters;
    host.format = 4;
    runBatch(input);
    const std::vector<std::string> paths = pieces();
    ASSERT_EQ(paths.size(), ChapterTitles.size());
    double total = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const double end = i + 1 < ChapterStarts.size() ? ChapterStarts[i + 1] : InputSeconds;
        const double seconds = test::DecodeFile(paths[i], decoded()).seconds;
        EXPECT_NEAR(seconds, end - ChapterStarts[i], 0.001) << paths[i];
        total += seconds;
        const ProbedInput piece = probe(paths[i]);
        EXPECT_EQ(TagValue(piece.tags, "title"), ChapterTitles[i]);
        EXPECT_EQ(TagValue(piece.tags, "track"), std::to_string(i + 1));
        EXPECT_EQ(TagValue(piece.tags, "TRACKTOTAL"), "3");
        EXPECT_EQ(TagValue(piece.tags, "artist"), "An Author");
        // An M4B's brand names its own container, not the piece's.
        EXPECT_EQ(TagValue(piece.tags, "major_brand"), "");
    }
    EXPECT_NEAR(total, InputSeconds, 0.001);
    ASSERT_EQ(driver.outcome().files.size(), 1u);
    EXPECT_EQ(driver.outcome().files[0].note, "");
}

INSTANTIATE_TEST_SUITE_P(Inputs, ChapterSplit,
                         testing::Values(ChapterRow{"book.m4b", {"-c:a", "aac"}},
                                         ChapterRow{"book.mka", {"-c:a", "flac"}},
                                         ChapterRow{"book.mp3", {"-c:a", "libmp3lame", "-id3v2_version", "3"}}),
                         [](const auto& info) { return std::string(info.param.name).substr(5); });

TEST_F(PieceTags, AnInputWithoutChapterMarksIsCutByTheClockAndTheReportSaysSo)
{
    const std::string input = makeInput("plain.mp3", {"-c:a", "libmp3lame"}, false, false);
    host.splitMode_.kind = SplitKind::Chapters;
    host.split = "6";
    runBatch(input);
    ASSERT_EQ(pieces().size(), 3u);
    EXPECT_NE(driver.outcome().files[0].note.find("no chapter marks"), std::string::npos);
    EXPECT_EQ(TagValue(probe(pieces()[2]).tags, "title"), "The Book (3/3)");
}

struct FormatRow
{
    const char* name;
    int format;
    bool copy = false;
    bool tags = true;
    bool picture = true;
    bool totalApart = false; // the track's total in a TRACKTOTAL of its own
    // The input's name and codec: copied rows need one the format can take as it is.
    const char* input = "album.mp3";
    std::vector<std::string> codec = {"-c:a", "libmp3lame", "-id3v2_version", "3"};
};

void PrintTo(const FormatRow& row, std::ostream* out)
{
    *out << row.name;
}

class FormatTags : public PieceTags, public testing::WithParamInterface<FormatRow>
{
};

// Which formats carry what, read back by the converter's probe on each piece of a clock split.
TEST_P(FormatTags, EveryPieceCarriesWhatItsFormatHolds)
{
    const FormatRow& row = GetParam();
    const std::string input = makeInput(row.input, row.codec, false, true);
    host.format = row.format;
    host.copy = row.copy;
    host.split = "6";
    runBatch(input);
    const std::vector<std::string> paths = pieces();
    ASSERT_EQ(paths.size(), 3u);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string probeText = RunConverter({"-hide_banner", "-i", paths[i]});
        const ProbedInput piece = ReadProbedInput(probeText);
        const std::string k = std::to_string(i + 1);
        // The input is mono; a conversion to the copied rows' formats makes the setting's stereo.
        if (row.copy) {
            EXPECT_EQ(probeText.find("stereo"), std::string::npos) << "not copied: " << probeText;
        }
        // A format without tags of its own may keep what the converter copies: no piece's own.
        if (row.tags) {
            EXPECT_EQ(TagValue(piece.tags, "title"), "The Book (" + k + "/3)") << paths[i];
        } else {
            EXPECT_EQ(TagValue(piece.tags, "title").find('/'), std::string::npos) << paths[i];
        }
        EXPECT_EQ(TagValue(piece.tags, "track"), !row.tags ? "" : row.totalApart ? k : k + "/3") << paths[i];
        EXPECT_EQ(TagValue(piece.tags, "TRACKTOTAL"), row.totalApart ? "3" : "") << paths[i];
        if (row.tags) {
            EXPECT_EQ(TagValue(piece.tags, "album"), "Collected") << paths[i];
        }
        EXPECT_EQ(piece.pictureStream.has_value(), row.picture) << paths[i];
        EXPECT_EQ(test::DecodeFile(paths[i], decoded()).errors, "") << paths[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatTags,
                         testing::Values(FormatRow{"mp3", 0}, FormatRow{"mp3_copied", 0, true},
                                         FormatRow{"wma", 1, false, true, false},
                                         FormatRow{"ogg", 2, false, true, true, true},
                                         FormatRow{"flac", 4, false, true, true, true},
                                         FormatRow{"wav", 3, false, false, false},
                                         FormatRow{"m4a", 9},
                                         FormatRow{"m4a_copied", 9, true, true, true, false, "album.m4a", {"-c:a", "aac"}},
                                         FormatRow{"opus", 10, false, true, true, true},
                                         FormatRow{"opus_copied", 10, true, true, true, true, "album.opus", {"-c:a", "libopus"}},
                                         // An Ogg input keeps its tags with its stream, these formats with the file.
                                         FormatRow{"mp3_from_opus", 0, false, true, true, false, "album.opus", {"-c:a", "libopus"}},
                                         FormatRow{"flac_from_opus", 4, false, true, true, true, "album.opus", {"-c:a", "libopus"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture beside the input goes on the pieces of an input without one of its own.
TEST_F(PieceTags, ACoverBesideTheInputGoesOnEveryPiece)
{
    const std::string input = makeInput("song.ogg", {"-c:a", "libvorbis"}, false, false);
    RunConverter({"-v", "error", "-f", "lavfi", "-i", "color=red:s=16x16:d=1", "-frames:v", "1", "-y", dir / "Folder.jpg"});
    host.format = 2;
    host.split = "6";
    runBatch(input);
    ASSERT_EQ(pieces().size(), 3u);
    for (const std::string& path : pieces())
        EXPECT_TRUE(probe(path).pictureStream) << path;
}

// The values a file's tags hold (an Ogg file's, its stream's), as the converter's metadata
// writer gives them, unescaped: whole, where its probe cuts them at 255 bytes.
brisquel::PieceTags WrittenTags(const std::string& path)
{
    const std::string from = path.ends_with(".ogg") || path.ends_with(".opus") ? "0:s:a:0" : "0";
    const std::string text = RunConverter({"-v", "error", "-i", path, "-map_metadata", from, "-f", "ffmetadata", "-"});
    brisquel::PieceTags tags;
    std::string entry;
    bool escaped = false;
    for (const char c : text + "\n") {
        if (!escaped && c == '\\') {
            escaped = true;
            continue;
        }
        if (!escaped && c == '\n') {
            if (const std::size_t equals = entry.find('='); equals != std::string::npos && !entry.starts_with(';'))
                tags.emplace_back(entry.substr(0, equals), entry.substr(equals + 1));
            entry.clear();
            continue;
        }
        escaped = false;
        entry += c;
    }
    return tags;
}

struct OneRunRow
{
    const char* name;
    int format;
};

void PrintTo(const OneRunRow& row, std::ostream* out)
{
    *out << row.name;
}

class OneRun : public PieceTags, public testing::WithParamInterface<OneRunRow>
{
};

// MP3 to MP3, OGG or M4A with the input's header read in-process: no probe run, and every piece
// still titled "<title> (k/N)" from a title longer than the probe prints, with the metadata
// file's special characters and line breaks kept, the input's album kept and its picture on.
// The pieces take their tags in-process too: the conversion is the one run.
TEST_P(OneRun, HeaderTagsStandInForTheProbe)
{
    const std::string title = "Tïtle = one; #2 \\ back\nslash\r end " + std::string(300, 'x');
    const std::string input = dir / "long.mp3";
    const std::string cover = dir / "pic.jpg";
    RunConverter({"-v", "error", "-f", "lavfi", "-i", "color=blue:s=32x32:d=1", "-frames:v", "1", "-y", cover});
    RunConverter({"-v", "error", "-f", "lavfi", "-i", test::toneSource({InputSeconds, 440, 44100}), "-i", cover,
                  "-map", "0", "-map", "1", "-c:v", "copy", "-disposition:v", "attached_pic", "-c:a", "libmp3lame",
                  "-metadata", "title=" + title, "-metadata", "album=Collected", "-metadata", "artist=An Author",
                  "-y", input});
    const std::string log = logRuns();
    host.format = GetParam().format;
    host.split = "6";
    runBatch(input);
    const std::string runs = test::ReadFile(log);
    EXPECT_EQ(runs.find("-i " + input + "\n"), std::string::npos) << runs;
    EXPECT_EQ(std::count(runs.begin(), runs.end(), '\n'), 1) << runs;
    const std::vector<std::string> paths = pieces();
    ASSERT_EQ(paths.size(), 3u);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const brisquel::PieceTags tags = WrittenTags(paths[i]);
        EXPECT_TRUE(TagValue(tags, "title") == title + " (" + std::to_string(i + 1) + "/3)") << testing::PrintToString(TagValue(tags, "title"));
        EXPECT_EQ(TagValue(tags, "album"), "Collected") << paths[i];
        EXPECT_EQ(TagValue(tags, "artist"), "An Author") << paths[i];
        EXPECT_TRUE(probe(paths[i]).pictureStream) << paths[i];
        EXPECT_EQ(test::DecodeFile(paths[i], decoded()).errors, "") << paths[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, OneRun, testing::Values(OneRunRow{"mp3", 0}, OneRunRow{"ogg", 2}, OneRunRow{"m4a", 9}),
                         [](const auto& info) { return std::string(info.param.name); });

class LeftWhole : public PieceTags, public testing::WithParamInterface<FormatRow>
{
};

// An Ogg file shorter than the split is one piece, which ends its stream and starts at 0 (an
// Opus stream after its pre-skip), keeping the input's tags and taking none of its own.
TEST_P(LeftWhole, AnOggFileEndsItsStreamAndStartsAtZero)
{
    const std::string input = makeInput("album.mp3", {"-c:a", "libmp3lame"}, false, false);
    host.format = GetParam().format;
    host.split = "60";
    runBatch(input);
    const std::vector<std::string> paths = pieces();
    ASSERT_EQ(paths.size(), 1u);
    const auto length = ReadOggLengthFile(paths[0]);
    ASSERT_TRUE(length.has_value()) << "no stream end, or not starting at 0: " << paths[0];
    EXPECT_NEAR(static_cast<double>(length->samples) / length->rate, InputSeconds, 0.05);
    const brisquel::PieceTags tags = WrittenTags(paths[0]);
    EXPECT_EQ(TagValue(tags, "title"), "The Book");
    EXPECT_EQ(TagValue(tags, "album"), "Collected");
    EXPECT_EQ(TagValue(tags, "track"), "");
    EXPECT_EQ(test::DecodeFile(paths[0], decoded()).errors, "");
}

INSTANTIATE_TEST_SUITE_P(Formats, LeftWhole, testing::Values(FormatRow{"ogg", 2}, FormatRow{"opus", 10}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NamedRow
{
    const char* name;
    std::vector<std::string> codec;
};

void PrintTo(const NamedRow& row, std::ostream* out)
{
    *out << row.name;
}

class TemplateNames : public PieceTags, public testing::WithParamInterface<NamedRow>
{
};

// Names made from the input's tags take them from its header where no probe ran.
TEST_P(TemplateNames, TakeTheHeadersTags)
{
    const std::string input = makeInput(GetParam().name, GetParam().codec, false, false);
    const std::string log = logRuns();
    host.naming.nameTemplate = "{artist} - {album} {n:02}";
    host.split = "6";
    runBatch(input);
    EXPECT_EQ(test::ReadFile(log).find("-i " + input + "\n"), std::string::npos) << test::ReadFile(log);
    const std::vector<std::string> paths = pieces();
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(fs::path(paths[0]).filename(), "An Author - Collected 00.mp3");
    EXPECT_EQ(fs::path(paths[2]).filename(), "An Author - Collected 02.mp3");
}

INSTANTIATE_TEST_SUITE_P(Inputs, TemplateNames,
                         testing::Values(NamedRow{"in.mp3", {"-c:a", "libmp3lame"}},
                                         NamedRow{"in.flac", {"-c:a", "flac"}},
                                         NamedRow{"in.ogg", {"-c:a", "libvorbis"}}),
                         [](const auto& info) { return std::string(info.param.name).substr(3); });

} // namespace
} // namespace brisquel
