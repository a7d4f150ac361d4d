/*
 * Tests SearchFolder on real folders. A folder's files come first in a name order that is blind to
 * case and compares digit runs as numbers, and then each subfolder's results in that order. Links
 * to folders are never entered. Pipes and dangling links are skipped, and so is a folder that
 * cannot be listed. The yield callback runs twice after each listed entry but the first.
 */
#include "input/file_search.h"

#include "test_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace brisquel {
namespace {

// Searches with no yield callback and returns what was found.
std::vector<std::string> Search(const std::string& folder)
{
    std::vector<std::string> found;
    SearchFolder(folder, found, nullptr);
    return found;
}

TEST(FileSearchTest, FilesComeInNameOrderBeforeTheSubFoldersInNameOrder)
{
    test::TempDir dir;
    // Made in an order that no name order follows, so a listing's own order cannot pass.
    for (const char* name : {"track 10", "b0", "a10", "B1", "track 2", "a2"})
        test::WriteFile(dir / name, "");
    for (const char* sub : {"sub 10", "Sub 9", "Sub 9/inner"})
        fs::create_directory(dir / sub);
    test::WriteFile(dir / "sub 10/x", "");
    test::WriteFile(dir / "Sub 9/z", "");
    test::WriteFile(dir / "Sub 9/inner/y", "");

    // Number-aware and case-blind: a2 before a10, b0 before B1, track 2 before track 10, and Sub 9
    // before sub 10. Inside Sub 9, its file z comes before its subfolder's y.
    const std::vector<std::string> expected = {
        dir / "a2", dir / "a10", dir / "b0", dir / "B1", dir / "track 2", dir / "track 10",
        dir / "Sub 9/z", dir / "Sub 9/inner/y", dir / "sub 10/x"};
    EXPECT_EQ(Search(dir.path()), expected);
    // A trailing slash gives the same paths, with no doubled separator.
    EXPECT_EQ(Search(dir.path() + "/"), expected);
}

TEST(FileSearchTest, EverySubFolderIsSearchedHoweverMany)
{
    test::TempDir dir;
    std::vector<std::string> expected;
    // Expected in creation order d1, d2, ..., d250, which only a numeric order of the digit runs
    // gives.
    for (int i = 1; i <= 250; ++i) {
        const std::string sub = dir / ("d" + std::to_string(i));
        fs::create_directory(sub);
        test::WriteFile(sub + "/f", "");
        expected.push_back(sub + "/f");
    }
    EXPECT_EQ(Search(dir.path()), expected);
}

TEST(FileSearchTest, EveryKindOfFileIsFoundButNothingWithoutData)
{
    test::TempDir dir;
    fs::create_directory(dir / "outside");
    test::WriteFile(dir / "outside/target.mp3", "");
    fs::create_directory(dir / "tree");
    test::WriteFile(dir / "tree/.hidden", "");
    test::WriteFile(dir / "tree/picture.png", "");
    test::WriteFile(dir / "tree/read-only.txt", "");
    fs::permissions(dir / "tree/read-only.txt", fs::perms::owner_read);
    fs::create_symlink(dir / "outside/target.mp3", dir / "tree/file-link");
    fs::create_symlink(dir / "missing", dir / "tree/dangling");
    // The pipe and the dangling link have no data to read and must be left out; the link to a file
    // is found under its own path.
    ASSERT_EQ(::mkfifo((dir / "tree/pipe").c_str(), 0600), 0);

    std::vector<std::string> found = Search(dir / "tree");
    // Sorted because this test checks which entries are found, not their order.
    std::sort(found.begin(), found.end());
    const std::vector<std::string> expected = {dir / "tree/.hidden", dir / "tree/file-link",
                                               dir / "tree/picture.png", dir / "tree/read-only.txt"};
    EXPECT_EQ(found, expected);
}

TEST(FileSearchTest, LinksToFoldersAreNeverEntered)
{
    test::TempDir dir;
    fs::create_directories(dir / "tree/sub");
    test::WriteFile(dir / "tree/sub/a.mp3", "");
    // Links to the parent, to the folder itself, to the root and a two-link loop: entering any of
    // them would repeat or never end.
    fs::create_symlink("..", dir / "tree/sub/up");
    fs::create_symlink(".", dir / "tree/sub/self");
    fs::create_symlink(dir.path(), dir / "tree/root");
    fs::create_symlink("loop-b", dir / "tree/loop-a");
    fs::create_symlink("loop-a", dir / "tree/loop-b");

    EXPECT_EQ(Search(dir / "tree"), std::vector<std::string> {dir / "tree/sub/a.mp3"});
}

TEST(FileSearchTest, AFolderThatCannotBeListedAddsNothing)
{
    test::TempDir dir;
    test::WriteFile(dir / "file.mp3", "");
    EXPECT_TRUE(Search(dir / "missing").empty());
    EXPECT_TRUE(Search(dir / "file.mp3").empty());
    EXPECT_TRUE(Search("").empty());
}

TEST(FileSearchTest, AnUnreadableSubFolderAddsNothing)
{
    // Root can list a folder with no permissions, so the test could not fail there.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root from listing a folder";
    test::TempDir dir;
    fs::create_directories(dir / "tree/closed");
    test::WriteFile(dir / "tree/closed/hidden-away.mp3", "");
    test::WriteFile(dir / "tree/open.mp3", "");
    fs::permissions(dir / "tree/closed", fs::perms::none);
    EXPECT_EQ(Search(dir / "tree"), std::vector<std::string> {dir / "tree/open.mp3"});
}

TEST(FileSearchTest, YieldsTwiceAfterEveryListedEntryButTheFirst)
{
    test::TempDir dir;
    for (const char* name : {"a", "b", "c"})
        test::WriteFile(dir / name, "");
    int yields = 0;
    std::vector<std::string> found;
    SearchFolder(dir.path(), found, [&] { ++yields; });
    // The listing holds "." and ".." besides the three files.
    EXPECT_EQ(yields, 2 * (5 - 1));
    EXPECT_EQ(found.size(), 3u);
}

} // namespace
} // namespace brisquel
