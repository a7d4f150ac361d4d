// Piece names from a template: what each field gives, what a name may not hold, and how a
// set takes a free name when its names are taken.
#include "engine/name_template.h"
#include "engine/output_names.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace brisquel {
namespace {

// One row of the template table: the template, the fields it draws on, the set's suffix and the
// name expected with the extension ".mp3".
struct NameCase
{
    const char* name;
    const char* nameTemplate;
    PieceNameFields fields;
    const char* suffix;
    std::string expected;
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

class NameTemplateTable : public testing::TestWithParam<NameCase> {};

TEST_P(NameTemplateTable, GivesTheName)
{
    const NameCase& c = GetParam();
    // The template must pass the check first, so a wrong name here points at rendering and not at
    // parsing.
    ASSERT_EQ(NameTemplateError(c.nameTemplate), "");
    EXPECT_EQ(RenderPieceName(c.nameTemplate, c.fields, c.suffix, ".mp3"), c.expected);
}

// Base, n, N, title, artist, album and track tag. The EveryField row shows k is n + 1 (3 of 12),
// and an empty track tag lets {track} take k, giving 003. Slash and colon in the artist and album
// become underscores, while the base keeps its dot.
const PieceNameFields Track3{"My Song.live", 2, 12, "Intro", "AC/DC", "Live: 1991", ""};

// Rows show a width only pads ({n:12} gives twelve digits, 123456 stays whole). An empty or
// dots-only title falls back to the default name. A suffix follows {base} where the template has
// it, and otherwise goes just before the extension.
INSTANTIATE_TEST_SUITE_P(
    Fields, NameTemplateTable,
    testing::Values(
        NameCase{"DefaultAsEver", DefaultNameTemplate, Track3, "", "My Song.live00002.mp3"},
        NameCase{"DefaultPastFiveDigits", DefaultNameTemplate, {"a", 123456}, "", "a123456.mp3"},
        NameCase{"BaseKeptAsTheFolderHoldsIt", DefaultNameTemplate, {"a:b\x1b"}, "", "a:b\x1b" "00000.mp3"},
        NameCase{"Titled", TitledNameTemplate, Track3, "", "03 - Intro.mp3"},
        NameCase{"EveryField", "{artist} - {album} - {track:03} {k}of{N} {n:1}", Track3, "",
                 "AC_DC - Live_ 1991 - 003 3of12 2.mp3"},
        NameCase{"TrackTag", "{track:02} {title}", {"a", 0, 9, "X", "", "", "7/9"}, "", "07 X.mp3"},
        NameCase{"WideNumber", "{n:12}", {"a", 42}, "", "000000000042.mp3"},
        NameCase{"Braces", "{{n}} {n}", {"a", 4}, "", "{n} 4.mp3"},
        NameCase{"RefusedCharacters", "{title}", {"a", 0, 1, "a/b\\c:d*e?f\"g<h>i|j\x01k\x7f"}, "",
                 "a_b_c_d_e_f_g_h_i_j_k_.mp3"},
        NameCase{"RefusedInTheTemplate", "{base}/{n}?", {"a", 1}, "", "a_1_.mp3"},
        NameCase{"TrailingDotAndSpace", "{title}", {"a", 0, 1, "End. "}, "", "End__.mp3"},
        NameCase{"EmptyTitle", "{title}", {"a", 3, 4, ""}, "", "a00003.mp3"},
        NameCase{"DotsOnly", "{title}", {"a", 0, 1, ".."}, "", "a00000.mp3"},
        NameCase{"NumberedAfterBase", "{base} - {k:02}", {"a", 0}, " (2)", "a (2) - 01.mp3"},
        NameCase{"NumberedAtTheEndWithoutBase", TitledNameTemplate, Track3, " (2)", "03 - Intro (2).mp3"}),
    [](const auto& info) { return std::string(info.param.name); });

// 300 two-byte characters: cut to 255 bytes with the extension, never inside a character,
// the number and the extension kept.
TEST(NameTemplate, LongNamesAreCutBetweenCharacters)
{
    // 300 copies of a two-byte character make a 600-byte title, far past the limit.
    std::string title;
    for (int i = 0; i < 300; ++i)
        title += "\xc3\xa9";
    // Fixed parts: "01 - " (5 bytes), " (2)" (4) and ".flac" (5) leave 241 bytes for the title.
    // Whole characters fit 240 bytes, giving a 254-byte name, hence the 250 to 255 window.
    const std::string name = RenderPieceName(TitledNameTemplate, {"a", 0, 1, title}, " (2)", ".flac");
    EXPECT_LE(name.size(), 255u);
    EXPECT_GE(name.size(), 250u);
    EXPECT_TRUE(name.starts_with("01 - \xc3\xa9"));
    // Ending on a whole two-byte character followed by the suffix and extension proves the cut
    // fell between characters and before the kept parts.
    EXPECT_TRUE(name.ends_with("\xc3\xa9 (2).flac")) << name;
}

TEST(NameTemplate, ErrorsNameWhatIsWrong)
{
    // Each pair is a bad template and a fragment its message must contain. Matching by find lets
    // the rest of the message vary.
    const std::pair<const char*, const char*> cases[] = {
        {"{base} {nn}", "unknown field {nn}"}, {"{k:02} - {title", "unclosed \"{\""},
        {"n}", "\"}\" without its \"{\""},     {"{title:03}", "only {n}, {k}, {N} and {track} take a width"},
        {"{n:0}", "take a width"},             {"{n:x5}", "take a width"},
        {"", "empty"}};
    for (const auto& [text, expected] : cases)
        EXPECT_NE(NameTemplateError(text).find(expected), std::string::npos) << text << ": " << NameTemplateError(text);
}

TEST(NameTemplate, TellsItsPiecesFromOtherFiles)
{
    // The pieces' fields: base "a" and artist "AC/DC", which renders as "AC_DC".
    const PieceNameFields a{"a", 0, 0, "", "AC/DC"};
    // Only names matching the template's exact shape count. Four digits where the width is five,
    // another extension, another base or a numbered set " (2)" do not. Here templates without
    // {base}, with a title, with no numbered field or with an unpadded {n} never claim a file.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {DefaultNameTemplate, "a00003.mp3", true},       {DefaultNameTemplate, "a (2)00003.mp3", false},
        {DefaultNameTemplate, "a0003.mp3", false},       {DefaultNameTemplate, "a00003.wav", false},
        {DefaultNameTemplate, "ab0003.mp3", false},      {"{base} - {n:03}", "a - 007.mp3", true},
        {"{artist} {base} {k:02}", "AC_DC a 01.mp3", true}, {"{base}{n}", "a7.mp3", false},
        {TitledNameTemplate, "01 - Intro.mp3", false},   {"{base} {title}", "a Intro.mp3", false},
        {"{base}", "a.mp3", false}};
    for (const auto& [text, name, expected] : cases)
        EXPECT_EQ(IsTemplatePiece(name, text, a, ".mp3"), expected) << text << " " << name;
}

// Sets placed as a batch places them: the converter's names in the work folder, moved into
// the output folder under their templates' names.
class PlacedNames : public testing::Test
{
protected:
    // Claims an output name for the base, writes one "new" file per named piece into the claim's
    // work folder under the converter's name, then lets place move them. A note from place wins
    // over the claim's note.
    PlacedPieces convert(const std::string& base, std::vector<NamedPiece> named,
                         ExistingOutputs existing = ExistingOutputs::Overwrite)
    {
        OutputClaim claim = names.claim(out(), base, ".mp3", existing);
        std::vector<std::string> pieces;
        for (std::size_t i = 0; i < named.size(); ++i) {
            // Base name, four zeros and the index make the converter's five-digit number for the
            // fewer than ten pieces these tests use.
            pieces.push_back(claim.baseName + "0000" + std::to_string(i) + ".mp3");
            test::WriteFile(claim.workFolder + pieces.back(), "new");
        }
        PlacedPieces placed = names.place(claim, pieces, named);
        if (placed.note.empty())
            placed.note = claim.note;
        return placed;
    }
    // The trailing slash matters because callers append file names straight onto it.
    std::string out() const { return dir.path() + "/"; }
    // Lists the output folder without the work folders, sorted so sets compare in a fixed order.
    std::vector<std::string> files() const
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            if (!entry.path().filename().string().starts_with(PartialFolderPrefix))
                found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    // Pieces numbered n = 0, 1, ... with N the count of titles and an empty base. This makes the
    // titled template show k as 01, 02 and so on.
    static std::vector<NamedPiece> titled(std::initializer_list<const char*> titles, const char* text = TitledNameTemplate)
    {
        std::vector<NamedPiece> named;
        for (const char* title : titles)
            named.push_back({text, {"", static_cast<long long>(named.size()), static_cast<long long>(titles.size()), title}});
        return named;
    }

    test::TempDir dir;
    OutputNames names;
};

// "Intro" twice in one set numbers the second.
TEST_F(PlacedNames, PiecesAndSetsOfOneNameAreNumbered)
{
    EXPECT_EQ(convert("a", titled({"Intro", "Song", "Intro"}, "{title}")).names,
              (std::vector<std::string>{"Intro.mp3", "Song.mp3", "Intro (2).mp3"}));
    EXPECT_EQ(convert("b", titled({"Intro", "Other"})).names,
              (std::vector<std::string>{"01 - Intro.mp3", "02 - Other.mp3"}));
    // A later input of the batch whose titles give one of those names: its whole set is numbered.
    EXPECT_EQ(convert("c", titled({"Intro", "New"})).names,
              (std::vector<std::string>{"01 - Intro (2).mp3", "02 - New (2).mp3"}));
    EXPECT_EQ(files(), (std::vector<std::string>{"01 - Intro (2).mp3", "01 - Intro.mp3", "02 - New (2).mp3",
                                                 "02 - Other.mp3", "Intro (2).mp3", "Intro.mp3", "Song.mp3"}));
}

// A file noted as an input of the batch pushes the set to the numbered name and is named in the
// note, and its bytes stay "input".
TEST_F(PlacedNames, AnInputOfTheBatchIsNeverOverwritten)
{
    test::WriteFile(out() + "01 - Intro.mp3", "input");
    names.noteInputs({out() + "01 - Intro.mp3"});
    const PlacedPieces placed = convert("a", titled({"Intro"}));
    EXPECT_EQ(placed.names, (std::vector<std::string>{"01 - Intro (2).mp3"}));
    EXPECT_NE(placed.note.find("01 - Intro.mp3 is an input of this batch"), std::string::npos) << placed.note;
    EXPECT_EQ(test::ReadFile(out() + "01 - Intro.mp3"), "input");
}

// Overwrite removes only the earlier pieces of this base name; keep both numbers the set.
TEST_F(PlacedNames, EarlierPiecesAreReplacedOrKept)
{
    // Only "a" followed by five digits and ".mp3" are pieces of base "a". Numbered sets, other
    // bases, other extensions and other templates must survive an overwrite.
    for (const char* name : {"a00000.mp3", "a00001.mp3", "a00002.mp3", "a00003.mp3", "a (2)00000.mp3", "ab00000.mp3",
                             "a00004.wav", "a00005.mp3.txt", "a - 01.mp3"})
        test::WriteFile(out() + name, "old");
    test::WriteFile(out() + "a00007.mp3", "input");
    names.noteInputs({out() + "a00007.mp3"});
    const std::vector<NamedPiece> two{{DefaultNameTemplate, {}}, {DefaultNameTemplate, {}}};
    // An input lies under the plain names: the set takes the next ones, and replaces the set
    // an earlier batch wrote there.
    EXPECT_EQ(convert("a", two).names, (std::vector<std::string>{"a (2)00000.mp3", "a (2)00001.mp3"}));
    // After the batch ends and the input is gone, the plain names are free again.
    names.endBatch();
    std::filesystem::remove(out() + "a00007.mp3");
    const PlacedPieces replaced = convert("a", two);
    EXPECT_EQ(replaced.names, (std::vector<std::string>{"a00000.mp3", "a00001.mp3"}));
    // The new set covers a00000 and a00001, so only the earlier pieces beyond it are removed and
    // listed.
    EXPECT_EQ(replaced.note, "removed from an earlier run: a00002.mp3, a00003.mp3");
    EXPECT_EQ(files(), (std::vector<std::string>{"a (2)00000.mp3", "a (2)00001.mp3", "a - 01.mp3", "a00000.mp3",
                                                 "a00001.mp3", "a00004.wav", "a00005.mp3.txt", "ab00000.mp3"}));
    names.endBatch();
    // With keep both, the plain names and " (2)" are taken, so the set moves on to " (3)".
    const PlacedPieces kept = convert("a", two, ExistingOutputs::KeepBoth);
    EXPECT_EQ(kept.names, (std::vector<std::string>{"a (3)00000.mp3", "a (3)00001.mp3"}));
    EXPECT_NE(kept.note.find("a00000.mp3 is in the output folder already"), std::string::npos) << kept.note;
    // The file that was already there keeps the bytes the overwrite run wrote.
    EXPECT_EQ(test::ReadFile(out() + "a00000.mp3"), "new");
}

} // namespace
} // namespace brisquel
