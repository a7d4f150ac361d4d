#pragma once

// What the tests of the formats' in-process tags share.
#include "engine/piece_replacement.h"
#include "engine/piece_tags.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace brisquel {
namespace {

// A row of a table prints as its name.
template <typename Row>
    requires requires(const Row& row) { row.name; }
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

// The tests of a table of rows name them after each row's name.
constexpr auto RowName = [](const auto& info) { return std::string(info.param.name); };

enum class Picture { None, Jpeg, Png };

// Tests of a table of pieces, each made in a folder of its own.
template <typename Row>
class PieceTable : public testing::TestWithParam<Row>
{
protected:
    // A small picture of `kind`; empty for none.
    std::string picture(Picture kind) const
    {
        if (kind == Picture::None)
            return {};
        const std::string path = dir / (kind == Picture::Jpeg ? "cover.jpg" : "cover.png");
        test::RunConverter({"-v", "error", "-f", "lavfi", "-i", "color=blue:s=24x16:d=1", "-frames:v", "1", "-y", path});
        return path;
    }

    // The first piece, or the `last` of three, of a 10-second noise made as `input` with
    // `encoding`, cut every 4 seconds by the segment writer into `extension`: copied, or
    // converted with `options`.
    std::string segmentedPiece(const std::string& input, const std::vector<std::string>& encoding, bool copied,
                               const std::vector<std::string>& options, const std::string& extension, bool last)
    {
        const std::string path = dir / input;
        EXPECT_TRUE(test::makeSound(path, "anoisesrc=d=10:c=pink:r=44100:a=0.3", encoding));
        std::vector<std::string> arguments{"-v", "error", "-i", path};
        if (copied)
            arguments.insert(arguments.end(), {"-map", "0:a:0", "-c", "copy"});
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.insert(arguments.end(), {"-f", "segment", "-segment_time", "4", "-reset_timestamps", "1", "-y",
                                           dir / ("piece%d" + extension)});
        test::RunConverter(arguments);
        return dir / ((last ? "piece2" : "piece0") + extension);
    }

    // The start of a tag run of `piece` that keeps its tags with the file, of `format`: the
    // metadata file of `own` first, the piece's own tags after, the `removed` keys dropped,
    // `cover` (may be empty) the front cover. The output's options and name follow it.
    std::vector<std::string> tagRunArguments(const TagFormat& format, const std::string& piece, const PieceTags& own,
                                             const std::vector<std::string>& removed, const std::string& cover)
    {
        const std::string tags = dir / "tags.txt";
        PieceTagValues values;
        values.tags = own;
        EXPECT_TRUE(test::WriteFile(tags, FfMetadataText(format, values, "")));
        std::vector<std::string> arguments{"-v", "error"};
        if (!cover.empty())
            arguments.insert(arguments.end(), {"-i", cover});
        const std::string first = cover.empty() ? "0" : "1", second = cover.empty() ? "1" : "2";
        arguments.insert(arguments.end(), {"-f", "ffmetadata", "-i", tags, "-i", piece, "-map", second + ":a:0",
                                           "-map_metadata", first, "-map_metadata", second, "-map_chapters", "-1"});
        for (const std::string& key : removed)
            arguments.insert(arguments.end(), {"-metadata", key + "="});
        if (!cover.empty())
            arguments.insert(arguments.end(), {"-map", "0:v:0"});
        arguments.insert(arguments.end(), {"-c", "copy"});
        if (!cover.empty())
            arguments.insert(arguments.end(),
                             {"-disposition:v:0", "attached_pic", "-metadata:s:v:0", "comment=Cover (front)"});
        return arguments;
    }

    test::TempDir dir;
};

// Gives `piece` its tags in-process through `tag` and expects it left to the run: no error,
// its bytes as they were and no copy beside it.
void ExpectLeftToTheRun(const std::string& piece, const std::function<OwnTagging(std::string& error)>& tag)
{
    const std::string before = test::ReadFile(piece);
    std::string error;
    EXPECT_EQ(tag(error), OwnTagging::LeftToRun);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(test::ReadFile(piece) == before) << "the piece was changed";
    EXPECT_FALSE(std::filesystem::exists(piece + ".part"));
}

} // namespace
} // namespace brisquel
