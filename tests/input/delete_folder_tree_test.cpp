/*
 * Tests DeleteFolderTree on real folders. It must remove a tree holding hidden and read-only
 * files, a folder without write permission and one with no permissions at all. Symbolic links
 * inside it are removed, not followed, so their targets and those targets' permissions are
 * untouched. A link given as the folder itself goes as a link, and a missing path or a plain file
 * is left alone.
 */
#include "input/delete_folder_tree.h"

#include "test_support.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace brisquel {
namespace {

TEST(DeleteFolderTreeTest, RemovesTheWholeTreeAndNothingALinkPointsTo)
{
    test::TempDir dir;
    fs::create_directories(dir / "outside/inner");
    test::WriteFile(dir / "outside/keep.mp3", "keep");
    test::WriteFile(dir / "outside/inner/keep.wav", "keep");
    // Made read-only so the permissions check below catches any change made through file-link.
    fs::permissions(dir / "outside/keep.mp3", fs::perms::owner_read);

    const std::string tree = dir / "tmp";
    fs::create_directories(tree + "/deep/deeper");
    test::WriteFile(tree + "/a.tmp", "");
    test::WriteFile(tree + "/.hidden", "");
    test::WriteFile(tree + "/read-only.tmp", "");
    fs::permissions(tree + "/read-only.tmp", fs::perms::owner_read);
    test::WriteFile(tree + "/deep/deeper/b.tmp", "");
    fs::create_directory(tree + "/locked");
    test::WriteFile(tree + "/locked/c.tmp", "");
    // Without write permission on `locked` its entry cannot be unlinked, and `closed`, with no
    // permissions, cannot even be listed; both must still go.
    fs::permissions(tree + "/locked", fs::perms::owner_read | fs::perms::owner_exec);
    fs::create_directory(tree + "/closed");
    test::WriteFile(tree + "/closed/d.tmp", "");
    fs::permissions(tree + "/closed", fs::perms::none);
    fs::create_symlink(dir / "outside", tree + "/folder-link");
    fs::create_symlink(dir / "outside/keep.mp3", tree + "/file-link");
    // A link two levels down that leads out of the tree checks that links are not followed at
    // depth either.
    fs::create_symlink(dir / "outside", tree + "/deep/up-and-out");

    int yields = 0;
    DeleteFolderTree(tree, [&] { ++yields; });

    // symlink_status checks the path itself, so a dangling link left behind would still count as
    // existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
    EXPECT_EQ(test::ReadFile(dir / "outside/keep.mp3"), "keep");
    EXPECT_EQ(test::ReadFile(dir / "outside/inner/keep.wav"), "keep");
    EXPECT_EQ(fs::status(dir / "outside/keep.mp3").permissions(), fs::perms::owner_read);
    // The yield callback must be called at least once during the removal.
    EXPECT_GT(yields, 0);
}

TEST(DeleteFolderTreeTest, ALinkGivenAsTheFolderIsRemovedAsALink)
{
    test::TempDir dir;
    fs::create_directory(dir / "target");
    test::WriteFile(dir / "target/keep", "keep");
    fs::create_symlink(dir / "target", dir / "tmp");

    DeleteFolderTree(dir / "tmp", nullptr);
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "tmp")));
    EXPECT_EQ(test::ReadFile(dir / "target/keep"), "keep");
}

TEST(DeleteFolderTreeTest, AMissingFolderOrAFileIsLeftAlone)
{
    test::TempDir dir;
    test::WriteFile(dir / "file", "keep");
    DeleteFolderTree(dir / "missing", nullptr);
    // Given a file rather than a folder, the call leaves it as it is.
    DeleteFolderTree(dir / "file", nullptr);
    EXPECT_EQ(test::ReadFile(dir / "file"), "keep");
}

} // namespace
} // namespace brisquel
