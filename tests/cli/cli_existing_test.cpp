// A second run into a used folder, in each of the three ways with pieces already there: the
// real executable, the real converter, a second run of another split length.
#include "cli_run.h"

namespace brisquel {
namespace {

namespace fs = std::filesystem;
using test::Cli;
using test::FilesIn;
using test::TempDir;

// One run of the second-run test: the options that choose what happens to pieces already there,
// the pieces expected besides the four decoy files, whether a00000.mp3 was rewritten, and one line
// expected in standard output and one in the report.
struct ExistingCase
{
    const char* name;
    // Arguments placed after "-o out" and before the input; empty keeps the default way of
    // treating pieces already there.
    std::vector<std::string> option;
    std::vector<std::string> left; // besides the files that were not pieces of a.wav
    bool replaced;                 // a00000.mp3 is the second run's (twice as long)
    const char* outLine;
    const char* reportLine;
};

// Lets gtest print a parameter by its name instead of dumping the struct's bytes.
void PrintTo(const ExistingCase& c, std::ostream* out) { *out << c.name; }

class CliExisting : public testing::TestWithParam<ExistingCase> {};

TEST_P(CliExisting, SecondRunOfAnotherLength)
{
    const ExistingCase& c = GetParam();
    TempDir dir;
    // 45 s of mono tone: cut at 10 s it gives a00000 to a00004 (10, 10, 10, 10 and 5 s), and cut
    // at 20 s it gives a00000 to a00002 (20, 20 and 5 s).
    ASSERT_TRUE(test::MakeTone(dir / "a.wav", {.seconds = 45, .sampleRate = 8000}, {"-ac", "1"}));
    fs::create_directories(dir / "out");
    // Each decoy differs from a piece of a.wav in its base, extension or separator, and each must
    // survive both runs untouched.
    for (const char* other : {"b00009.mp3", "a00009.wav", "a00009.mp3.txt", "a - 00009.mp3"})
        ASSERT_TRUE(test::WriteFile(dir / "out" + "/" + other, "not a piece of a.wav"));
    Cli first(dir, {"-s", "10s", "-o", dir / "out", dir / "a.wav"});
    ASSERT_EQ(first.wait(), 0) << first.err();
    // The size of a 10 s piece. The second run's a00000.mp3 lasts 20 s, so a size over 1.5 times
    // this one tells a rewritten piece from the first run's.
    const auto firstSize = fs::file_size(dir / "out/a00000.mp3");

    // Only the second run writes the report, so the report's lines can only come from that run.
    std::vector<std::string> arguments{"-s", "20s", "--report", dir / "report.txt", "-o", dir / "out"};
    arguments.insert(arguments.end(), c.option.begin(), c.option.end());
    arguments.push_back(dir / "a.wav");
    Cli second(dir, arguments);
    ASSERT_EQ(second.wait(), 0) << second.err();

    // The four decoys are expected after every case, and the case adds its own pieces.
    std::vector<std::string> expected{"a - 00009.mp3", "a00009.mp3.txt", "a00009.wav", "b00009.mp3"};
    expected.insert(expected.end(), c.left.begin(), c.left.end());
    // FilesIn returns sorted names, so the expected list is sorted the same way.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesIn(dir / "out"), expected);
    EXPECT_EQ(fs::file_size(dir / "out/a00000.mp3") > firstSize * 3 / 2, c.replaced);
    EXPECT_NE(second.out().find(c.outLine), std::string::npos) << second.out();
    const std::string report = test::ReadFile(dir / "report.txt");
    EXPECT_NE(report.find(c.reportLine), std::string::npos) << report;
}

// Overwrite removes a00003 and a00004, which the three-piece run does not rewrite. Skip (-n)
// leaves all five pieces of the first run. KeepBoth writes new pieces under the name "a (2)" and
// keeps all five old ones.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliExisting,
    testing::Values(
        ExistingCase{"Overwrite", {}, {"a00000.mp3", "a00001.mp3", "a00002.mp3"}, true,
                     "done     [1/1] ", "a.wav: removed from an earlier run: a00003.mp3, a00004.mp3\n"},
        ExistingCase{"Skip", {"-n"}, {"a00000.mp3", "a00001.mp3", "a00002.mp3", "a00003.mp3", "a00004.mp3"}, false,
                     "skipped  [1/1] ", "skipped     a.wav: a00000.mp3 is in the output folder already\n\n"
                                        "0 converted, 0 failed, 0 with a warning, 0 left in the list, 1 skipped"},
        ExistingCase{"KeepBoth", {"--existing", "keep-both"},
                     {"a (2)00000.mp3", "a (2)00001.mp3", "a (2)00002.mp3", "a00000.mp3", "a00001.mp3", "a00002.mp3",
                      "a00003.mp3", "a00004.mp3"},
                     false, "done     [1/1] ",
                     "a.wav: pieces named \"a (2)\", as a00000.mp3 is in the output folder already"}),
    [](const testing::TestParamInfo<ExistingCase>& info) { return std::string(info.param.name); });

// Titled cuts name their pieces by track and title unless a template is given; a template
// that cannot be used stops the run before anything is converted.
TEST(CliNames, TitledCutsAndTemplates)
{
    TempDir dir;
    // The artist tag holds a "/", which cannot appear in a file name, so the expected names show
    // "AC_DC".
    ASSERT_TRUE(test::MakeTone(dir / "a.wav", {.seconds = 12, .sampleRate = 8000}, {"-ac", "1", "-metadata", "artist=AC/DC"}));
    // Cuts at 0, 4 and 8 s. "Why?" becomes "Why_" in the file name, and the last cut has no title,
    // so its piece keeps the plain name a00002.mp3.
    ASSERT_TRUE(test::WriteFile(dir / "cuts.txt", "0:00 Intro\n0:04 Why?\n0:08\n"));
    Cli titled(dir, {"--cuts", dir / "cuts.txt", "-o", dir / "titled", dir / "a.wav"});
    ASSERT_EQ(titled.wait(), 0) << titled.err();
    EXPECT_EQ(FilesIn(dir / "titled"), (std::vector<std::string>{"01 - Intro.mp3", "02 - Why_.mp3", "a00002.mp3"}));

    // The expected names show {k} filled with 1, 2 and 3 and {N} filled with 3 for this
    // three-piece cut.
    Cli named(dir, {"--cuts", dir / "cuts.txt", "--name", "{artist} {k}-{N}", "-o", dir / "named", dir / "a.wav"});
    ASSERT_EQ(named.wait(), 0) << named.err();
    EXPECT_EQ(FilesIn(dir / "named"), (std::vector<std::string>{"AC_DC 1-3.mp3", "AC_DC 2-3.mp3", "AC_DC 3-3.mp3"}));

    Cli bad(dir, {"--name", "{base}{n:05", "-o", dir / "bad", dir / "a.wav"});
    // Status 2 is the usage error that the bad template gives, before any file is touched.
    EXPECT_EQ(bad.wait(), 2);
    EXPECT_NE(bad.err().find("--name: an unclosed \"{\" in the name template \"{base}{n:05\""), std::string::npos)
        << bad.err();
    // The template is refused before the output folder is made, so no folder exists.
    EXPECT_FALSE(fs::exists(dir / "bad"));
}

} // namespace
} // namespace brisquel
