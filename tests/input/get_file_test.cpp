/*
 * Checks the path helpers. GetFileName keeps what follows the last slash, and GetBaseName also
 * drops the last extension, giving nothing when there is no dot or nothing before it. FileExists
 * and FolderExists follow symbolic links, and each path is first narrowed through the given code
 * page, so a name the code page cannot carry is not found.
 */
#include "input/get_file.h"
#include "input/windows1252_code_page.h"

#include "test_support.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace brisquel {
namespace {

TEST(GetFileTest, NamesAndBaseNames)
{
    const struct
    {
        const char* path;
        const char* name;
        const char* base;
    } cases[] = {
        {"/music/my.song.mp3", "my.song.mp3", "my.song"},
        {"/music/track", "track", ""},
        {"/music/.mp3", ".mp3", ""},
        {"/music/", "", ""},
        {"song.wav", "song.wav", "song"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetFileName(c.path), c.name) << c.path;
        EXPECT_EQ(GetBaseName(c.path), c.base) << c.path;
    }
}

TEST(GetFileTest, ExistenceIsJudgedOnTheNarrowedPath)
{
    test::TempDir dir;
    const std::string greek = dir / "\xce\xa9.mp3";
    test::WriteFile(dir / "song.mp3", "x");
    test::WriteFile(greek, "x");
    fs::create_directory(dir / "sub");
    fs::create_symlink(dir / "song.mp3", dir / "file-link");
    fs::create_symlink(dir / "sub", dir / "folder-link");
    // Points at a path never made, so it is neither a file nor a folder.
    fs::create_symlink(dir / "missing", dir / "dangling");

    const Windows1252CodePage windows1252;
    const struct
    {
        std::string path;
        // Bound either to the shared UTF-8 page or to the local windows1252, and both outlive the
        // rows.
        const CodePage& codePage;
        bool file;
        bool folder;
    } cases[] = {
        {dir / "song.mp3", SharedUtf8CodePage(), true, false},
        {dir / "sub", SharedUtf8CodePage(), false, true},
        {dir / "file-link", SharedUtf8CodePage(), true, false},
        {dir / "folder-link", SharedUtf8CodePage(), false, true},
        {dir / "dangling", SharedUtf8CodePage(), false, false},
        {dir / "missing", SharedUtf8CodePage(), false, false},
        {"", SharedUtf8CodePage(), false, false},
        {greek, SharedUtf8CodePage(), true, false},
        {greek, windows1252, false, false},
        {dir / "song.mp3\xff", SharedUtf8CodePage(), false, false},
        {std::string(dir / "song.mp3") + std::string(1, '\0') + "x", SharedUtf8CodePage(), false, false},
    };
    // The last two rows are not found: one has an invalid UTF-8 byte under the UTF-8 page, and the
    // other has a NUL that would leave song.mp3, which exists, if the path were cut there.
    for (const auto& c : cases) {
        EXPECT_EQ(FileExists(c.path, c.codePage), c.file) << c.path;
        EXPECT_EQ(FolderExists(c.path, c.codePage), c.folder) << c.path;
    }
}

} // namespace
} // namespace brisquel
