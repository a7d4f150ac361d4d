/*
 * Checks SearchFolder and SearchedSubfolder together. Each file the search collects is mapped to
 * its folder relative to the searched one, which is empty for files directly inside it. The answer
 * is the same whether the searched folder is written with no, one or two trailing slashes.
 */
#include "input/file_search.h"
#include "input/tree_folder.h"
#include "test_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace fs = std::filesystem;

namespace brisquel {
namespace {

// Every file the search finds gets its folder below the one searched, however that folder
// was written.
TEST(TreeFolderTest, EachFoundFileGetsItsFolderBelowTheOneSearched)
{
    test::TempDir dir;
    for (const char* folder : {"in/week 1/deep", "in/week 2"})
        fs::create_directories(dir / folder);
    for (const char* file : {"in/top.wav", "in/week 1/intro.wav", "in/week 1/deep/x.wav", "in/week 2/intro.wav"})
        ASSERT_TRUE(test::WriteFile(dir / file, "x"));
    const std::map<std::string, std::string> expected = {{"top.wav", ""},
                                                         {"week 1/intro.wav", "week 1"},
                                                         {"week 1/deep/x.wav", "week 1/deep"},
                                                         {"week 2/intro.wav", "week 2"}};
    for (const std::string& searched : {dir / "in", dir / "in/", dir / "in//"}) {
        std::vector<std::string> found;
        SearchFolder(searched, found, nullptr);
        std::map<std::string, std::string> got;
        for (const std::string& path : found)
            got[path.substr((dir / "in/").size())] = SearchedSubfolder(searched, path);
        EXPECT_EQ(got, expected) << searched;
    }
    EXPECT_EQ(SearchedSubfolder("/", "/a/b/c.wav"), "a/b");
    // lect is a text prefix of lectures but not a folder above it, so there is no subfolder.
    EXPECT_EQ(SearchedSubfolder("lect", "lectures/x/y.wav"), "");
}

} // namespace
} // namespace brisquel
