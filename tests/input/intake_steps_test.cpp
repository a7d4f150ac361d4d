/*
 * Tests the intake steps that turn a path into a QueueEntry. The fixture's IntakeContext pairs a
 * Windows-1252 code page with a scratch folder under the temporary folder, a fixed clock and one
 * ScratchNames shared by every call. A path the code page can carry is queued as it is. Otherwise
 * QueuePath copies the file into the scratch folder, under a name made from its base name, and
 * returns the copy. Each test builds its files with makeFile, then checks the entry's path,
 * display text and format tag.
 */
#include "input/intake_entry.h"
#include "input/windows1252_code_page.h"

#include "test_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace brisquel {
namespace {

const std::string Omega = "\xce\xa9";
const std::string Psi = "\xce\xa8";

// Every copy shares this second, so copies whose base name is blank all get the stem
// 20240102-030405 and are told apart by a suffix.
std::tm FixedTime()
{
    std::tm time {};
    time.tm_year = 2024 - 1900;
    time.tm_mon = 0;
    time.tm_mday = 2;
    time.tm_hour = 3;
    time.tm_min = 4;
    time.tm_sec = 5;
    return time;
}

// Windows-1252 lacks Greek, so Greek names reach the temporary copies with real files.
class IntakeStepsTest : public ::testing::Test
{
protected:
    // Makes `folder`/`name` holding its own path, so a copy shows where it came from.
    std::string makeFile(const std::string& folder, const std::string& name)
    {
        fs::create_directories(m_dir / folder);
        const std::string path = m_dir / (folder + "/" + name);
        test::WriteFile(path, path);
        return path;
    }

    std::string scratch(const std::string& name) const { return m_context.scratchFolder + "/" + name; }

    test::TempDir m_dir;
    Windows1252CodePage m_codePage;
    ScratchNames m_names;
    // m_codePage and m_names are declared before m_context, so they are constructed before the
    // context is built from them.
    IntakeContext m_context {m_codePage, m_dir / "cache/brisquel/tmp", FixedTime, &m_names};
};

TEST_F(IntakeStepsTest, AddFileQueuesWhatTheCodePageCarriesAndCopiesTheRest)
{
    // Longer than the 200 characters a copy's base name is cut to: the last row's copy keeps a
    // space and 199 letters.
    const std::string long240(240, 'a');
    const struct
    {
        std::string folder;
        std::string name;
        std::string copy;         // "" when queued under its own path
        std::string shownFolder;  // the display text's folder part
        std::string shownName;
        std::string tag;
    } cases[] = {
        {"caf\xc3\xa9", "song.mp3", "", "caf\xc3\xa9", "song.mp3", "MP3"},
        {"plain", Omega + Psi + Omega + ".mp3", "20240102-030405.tmp", "plain", "   .mp3", "MP3"},
        {"mixed", "a" + Omega + "b c.wav", "a b c.tmp", "mixed", "a b c.wav", "WAV"},
        {"dir" + Omega, "my.song.flac", "my.song.tmp", "dir?", "my.song.flac", "FLAC"},
        {"marks", Omega + "a:b*c\\d|e<f>\".ogg", " a b c d e f  .tmp", "marks", " a b c\\d e f  .ogg", "OGG"},
        {"long", Omega + long240 + ".mp3", " " + long240.substr(0, 199) + ".tmp", "long", " " + long240 + ".mp3", "MP3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = makeFile(c.folder, c.name);
        const QueueEntry entry = AddFileEntry(path, m_context);
        if (c.copy.empty()) {
            EXPECT_EQ(entry.path, path);
        } else {
            EXPECT_EQ(entry.path, scratch(c.copy));
            EXPECT_EQ(test::ReadFile(entry.path), path);
        }
        EXPECT_EQ(entry.display, m_dir.path() + "/" + c.shownFolder + "/" + c.shownName);
        EXPECT_EQ(entry.format, c.tag);
    }
}

TEST_F(IntakeStepsTest, ARepresentablePathWritesNothingToTheScratchFolder)
{
    const std::string path = makeFile("plain", "song.mp3");
    EXPECT_EQ(AddFileEntry(path, m_context).path, path);
    // The scratch folder is made only when a file is copied into it.
    EXPECT_FALSE(fs::exists(m_context.scratchFolder));
    EXPECT_EQ(test::ReadFile(path), path);
}

TEST_F(IntakeStepsTest, CopiesThatWouldShareANameAreKeptApart)
{
    const std::string first = makeFile("one" + Omega, "x.mp3");
    const std::string second = makeFile("two" + Omega, "x.mp3");
    const std::string nameless1 = makeFile("plain", Omega + ".mp3");
    const std::string nameless2 = makeFile("plain", Psi + ".mp3");

    EXPECT_EQ(QueuePath(first, m_context), scratch("x.tmp"));
    EXPECT_EQ(QueuePath(second, m_context), scratch("x (2).tmp"));
    // Copying the same source again takes a new name instead of reusing x.tmp.
    EXPECT_EQ(QueuePath(first, m_context), scratch("x (3).tmp"));
    // Both are copied within the same second of the fixed clock.
    EXPECT_EQ(QueuePath(nameless1, m_context), scratch("20240102-030405.tmp"));
    EXPECT_EQ(QueuePath(nameless2, m_context), scratch("20240102-030405 (2).tmp"));

    EXPECT_EQ(test::ReadFile(scratch("x.tmp")), first);
    EXPECT_EQ(test::ReadFile(scratch("x (2).tmp")), second);
    EXPECT_EQ(test::ReadFile(scratch("20240102-030405 (2).tmp")), nameless2);
}

TEST_F(IntakeStepsTest, APathThatNamesNoReadableFileIsQueuedAsGivenWithItsReasonAndNoCopy)
{
    fs::create_directories(m_dir / ("folder" + Omega + ".mp3"));
    const struct
    {
        std::string path;
        std::string reason;
    } cases[] = {
        {m_dir / ("gone" + Omega + ".mp3"), "no such file or directory"},
        {m_dir / ("no" + Omega + "/gone.mp3"), "no such file or directory"},
        {m_dir / ("folder" + Omega + ".mp3"), "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Seeded so the check proves that QueuePath overwrites the reason rather than leaving what
        // was there.
        std::string failure = "left from before";
        EXPECT_EQ(QueuePath(c.path, m_context, &failure), c.path);
        EXPECT_EQ(failure, c.reason);
        const QueueEntry entry = OverlayDropEntry(c.path, m_context);
        EXPECT_EQ(entry.path, c.path);
        // OverlayDropEntry carries the same reason in intakeFailure and, like QueuePath, keeps the
        // path as given.
        EXPECT_EQ(entry.intakeFailure, c.reason);
    }
    EXPECT_FALSE(fs::exists(m_context.scratchFolder));
}

// Thousands of one base name, copies and missing paths mixed, among names already taken:
// each copy gets a name of its own, the missing ones none. (How long it takes is measured
// by bench/input/queue_path_bench.)
TEST_F(IntakeStepsTest, ManyCopiesOfOneBaseNameEachGetTheirOwnName)
{
    const std::string real = makeFile("real", "x" + Omega + ".mp3");
    // Never created, so each QueuePath on it fails and must not use up a name.
    const std::string missing = m_dir / ("gone/x" + Omega + ".mp3");
    fs::create_directories(m_context.scratchFolder);
    // xΩ narrows to "x ", so copies are named x .tmp, x  (2).tmp and so on. This name is already
    // taken by a file that is not a copy, so it must be skipped and left alone.
    const std::string foreign = scratch("x  (7).tmp");
    test::WriteFile(foreign, "not ours");

    constexpr int Copies = 3000;
    std::set<std::string> names;
    for (int i = 0; i < Copies; ++i) {
        std::string failure;
        EXPECT_EQ(QueuePath(missing, m_context, &failure), missing);
        EXPECT_EQ(failure, "no such file or directory");
        const std::string copy = QueuePath(real, m_context, &failure);
        // When a copy succeeds, the reason set just before by the missing path is cleared.
        EXPECT_TRUE(failure.empty()) << failure;
        EXPECT_EQ(test::ReadFile(copy), real) << copy;
        names.insert(copy);
    }
    EXPECT_EQ(names.size(), std::size_t(Copies));
    EXPECT_TRUE(names.count(scratch("x .tmp")));
    EXPECT_TRUE(names.count(scratch("x  (6).tmp")));
    EXPECT_TRUE(names.count(scratch("x  (8).tmp")));
    EXPECT_FALSE(names.count(foreign));
    EXPECT_EQ(test::ReadFile(foreign), "not ours");
    // The count is every copy plus the foreign file, with nothing made for the missing path.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_context.scratchFolder), fs::directory_iterator()), Copies + 1);
}

TEST_F(IntakeStepsTest, TheScratchFolderIsPrivate)
{
    QueuePath(makeFile("plain", Omega + ".mp3"), m_context);
    for (const std::string& folder : {m_dir / "cache/brisquel", m_context.scratchFolder}) {
        struct stat info {};
        ASSERT_EQ(::stat(folder.c_str(), &info), 0) << folder;
        // Only the owner may read, write or enter either folder, including the one above the
        // scratch folder.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
}

TEST_F(IntakeStepsTest, EachIntakeTakesItsTagFromItsOwnSource)
{
    // A trailing space shows which text the tag came from.
    const std::string path = makeFile("plain", "song.mp3 ");
    // AddFileEntry and PickedPathEntry give MP3, while both drops take the last three characters
    // of the raw path, trailing space included.
    EXPECT_EQ(AddFileEntry(path, m_context).format, "MP3");
    EXPECT_EQ(OverlayDropEntry(path, m_context).format, "P3 ");
    EXPECT_EQ(PlainDropEntry(path).format, "P3 ");
    EXPECT_EQ(PickedPathEntry(path).format, "MP3");
    EXPECT_EQ(PlainDropEntry(path).path, path);
    EXPECT_EQ(PlainDropEntry(path).display, path);
}

TEST_F(IntakeStepsTest, AFoundFileIsQueuedAsFoundUnlessTheCodePageLosesIt)
{
    const std::string plain = makeFile("plain", "a.flac");
    const std::string greek = makeFile("plain", Omega + "b.flac");
    const QueueEntry asFound = FoundFileEntry(plain, m_context);
    EXPECT_EQ(asFound.path, plain);
    EXPECT_EQ(asFound.display, plain);
    EXPECT_EQ(asFound.format, "FLAC");
    const QueueEntry copied = FoundFileEntry(greek, m_context);
    // Ω becomes a space, so the copy is named after " b".
    EXPECT_EQ(copied.path, scratch(" b.tmp"));
    EXPECT_EQ(test::ReadFile(copied.path), greek);
    EXPECT_EQ(copied.format, "FLAC");
}

} // namespace
} // namespace brisquel
