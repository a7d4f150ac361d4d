/*
 * Tests that WriteSettingsFile replaces the whole file and leaves nothing else in its folder, and
 * that a failed save leaves the old bytes untouched. It also tests that a file its user may not
 * write is kept, that links are followed to the file they name, and that ReadSettingsFile accepts
 * only a regular file and reads at most MaxSettingsFileBytes. A file size limit and a child
 * process running as Nobody make the failures happen even when the tests run as root. Names checks
 * the folder afterwards for anything a save left beside the target.
 */
#include "settings/settings_file.h"

#include "test_support.h"

#include <csignal>
#include <functional>
#include <stdexcept>
#include <filesystem>
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace brisquel {
namespace {

constexpr uid_t Nobody = 65534;
const std::string OldBytes = "\"7\"\r\n\"1\"\r\n\"1\"\r\n\"/old\"\r\n\"0\"\r\n";
// Both contents are longer than the 8-byte limit used below, so a write cut short can match
// neither of them.
const std::string NewBytes = "\"8\"\r\n\"2\"\r\n\"0\"\r\n\"/a much longer new folder\"\r\n\"3\"\r\n";

// Gives entry names in directory_iterator order, which is unspecified. The tests only compare it
// against a single expected name.
std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> result;
    for (const auto& entry : fs::directory_iterator(folder))
        result.push_back(entry.path().filename().string());
    return result;
}

// A file size limit makes every write past it fail, as a full disk would, even for root.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The old limit and handler are saved so the destructor can restore both. With SIGXFSZ
        // ignored, a write past the limit fails with an error instead of ending the test process.
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered and the hard limit is kept, so the destructor may raise
        // the soft limit back.
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
};

TEST(SettingsFileTest, ASaveReplacesTheFileAndLeavesNothingBeside)
{
    test::TempDir dir;
    const std::string path = dir / "setup.ini";
    ASSERT_TRUE(WriteSettingsFile(path, OldBytes));
    ASSERT_TRUE(WriteSettingsFile(path, NewBytes));
    EXPECT_EQ(test::ReadFile(path), NewBytes);
    // Any temporary file the save used must have been renamed onto the target or removed.
    EXPECT_EQ(Names(dir.path()), std::vector<std::string> {"setup.ini"});
}

TEST(SettingsFileTest, AFailedSaveLeavesTheOldFileAsItWas)
{
    test::TempDir dir;
    const std::string path = dir / "setup.ini";
    ASSERT_TRUE(WriteSettingsFile(path, OldBytes));
    {
        // The limit lasts only for this scope, so the check of the old bytes runs without it.
        FileSizeLimit limit(8);
        EXPECT_FALSE(WriteSettingsFile(path, NewBytes));
    }
    EXPECT_EQ(test::ReadFile(path), OldBytes);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string> {"setup.ini"});
}

TEST(SettingsFileTest, ASaveIntoAReadOnlyFolderLeavesTheOldFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write into a read-only folder";
    test::TempDir dir;
    const std::string path = dir / "setup.ini";
    ASSERT_TRUE(WriteSettingsFile(path, OldBytes));
    // The folder can still be read and searched, but no entry can be made or renamed in it. Owner
    // rights are given back afterwards so TempDir can remove the folder.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(WriteSettingsFile(path, NewBytes));
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(test::ReadFile(path), OldBytes);
}

// Runs `save` in a child process as a user who owns nothing here but what the test hands
// over: root may write any file, so a read-only file shows its protection only to another
// user. Not root, the child stays the test's own user. Returns what `save` returned.
bool SaveAsAnotherUser(const std::function<bool()>& save)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // Groups and gid are dropped before the uid, because once the uid is Nobody neither
        // setgroups nor setresgid is allowed. Exit code 2 marks a failure to switch users.
        if (::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setresgid(Nobody, Nobody, Nobody) != 0
                || ::setresuid(Nobody, Nobody, Nobody) != 0))
            ::_exit(2);
        ::_exit(save() ? 0 : 1);
    }
    int status = 0;
    // Death by a signal or exit code 2 throws, so a child that never ran save is not mistaken for
    // a save that returned false.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 2)
        throw std::runtime_error("the saving child did not run");
    return WEXITSTATUS(status) == 0;
}

struct ModeCase
{
    const char* name;
    mode_t mode;
    bool saved;
};

// Gives gtest the case's name in failure messages.
void PrintTo(const ModeCase& c, std::ostream* out)
{
    *out << c.name;
}

class SettingsFileModeTest : public testing::TestWithParam<ModeCase>
{
};

// A read-only settings file is the user's "keep this": the save is lost, as in a
// write-protected folder, even though the folder would let the file be replaced.
TEST_P(SettingsFileModeTest, AFileTheUserMayNotWriteIsKept)
{
    test::TempDir dir;
    const std::string path = dir / "setup.ini";
    // The file is written with test::WriteFile so the chmod below sets its starting mode without
    // any save.
    ASSERT_TRUE(test::WriteFile(path, OldBytes));
    ::chmod(path.c_str(), GetParam().mode);
    // As root, the folder (0700) and the file are handed to Nobody. The child then owns them just
    // as a non-root test user owns its own files.
    if (::geteuid() == 0) {
        ::chmod(dir.path().c_str(), 0700);
        ASSERT_EQ(::chown(dir.path().c_str(), Nobody, Nobody), 0);
        ASSERT_EQ(::chown(path.c_str(), Nobody, Nobody), 0);
    }

    EXPECT_EQ(SaveAsAnotherUser([&] { return WriteSettingsFile(path, NewBytes); }), GetParam().saved);

    EXPECT_EQ(test::ReadFile(path), GetParam().saved ? NewBytes : OldBytes);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Whether or not it was saved, the file must keep the mode it had before, so a replacement has
    // to carry the old mode over.
    EXPECT_EQ(st.st_mode & 07777, GetParam().mode);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string> {"setup.ini"});
}

// Only the 0444 case is expected to refuse the save; 0600 and 0664 are expected to save.
INSTANTIATE_TEST_SUITE_P(Modes, SettingsFileModeTest,
                         testing::Values(ModeCase {"ReadOnly", 0444, false}, ModeCase {"OwnerOnly", 0600, true},
                                         ModeCase {"Shared", 0664, true}),
                         [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST(SettingsFileTest, ASaveThroughLinksReplacesTheirTargetAndKeepsTheLinks)
{
    test::TempDir dir;
    fs::create_directory(dir / "config");
    fs::create_directory(dir / "store");
    const std::string target = dir / "store/brisquel.ini";
    ASSERT_TRUE(test::WriteFile(target, OldBytes));
    ::chmod(target.c_str(), 0640);
    // A relative link, reached through a second, absolute one.
    fs::create_symlink("../store/brisquel.ini", dir / "config/setup.ini");
    // setup.ini leads to config/setup.ini through an absolute link. That link leads on, relative
    // to the config folder, to store/brisquel.ini.
    fs::create_symlink(dir / "config/setup.ini", dir / "setup.ini");

    ASSERT_TRUE(WriteSettingsFile(dir / "setup.ini", NewBytes));

    EXPECT_TRUE(fs::is_symlink(dir / "setup.ini"));
    EXPECT_EQ(fs::read_symlink(dir / "config/setup.ini"), "../store/brisquel.ini");
    EXPECT_EQ(test::ReadFile(target), NewBytes);
    // The target's 0640 mode survives the save, not just its contents.
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
    // The temporary file stood beside the target, not beside a link.
    EXPECT_EQ(Names(dir / "store"), std::vector<std::string> {"brisquel.ini"});
    EXPECT_EQ(Names(dir / "config"), std::vector<std::string> {"setup.ini"});
}

TEST(SettingsFileTest, ALinkToNoFileYetMakesItsTargetAndALoopSavesNothing)
{
    test::TempDir dir;
    fs::create_directory(dir / "store");
    // The link's target does not exist yet. It is resolved from the link's folder, so the save
    // creates store/new.ini and setup.ini stays a link.
    fs::create_symlink("store/new.ini", dir / "setup.ini");
    ASSERT_TRUE(WriteSettingsFile(dir / "setup.ini", NewBytes));
    EXPECT_TRUE(fs::is_symlink(dir / "setup.ini"));
    EXPECT_EQ(test::ReadFile(dir / "store/new.ini"), NewBytes);

    // A link to itself never resolves, so the save fails and the link is left in place.
    fs::create_symlink("loop.ini", dir / "loop.ini");
    EXPECT_FALSE(WriteSettingsFile(dir / "loop.ini", NewBytes));
    EXPECT_TRUE(fs::is_symlink(dir / "loop.ini"));
}

TEST(SettingsFileTest, OnlyARegularFileIsRead)
{
    test::TempDir dir;
    fs::create_directory(dir / "folder.ini");
    ASSERT_EQ(::mkfifo((dir / "pipe.ini").c_str(), 0600), 0);
    EXPECT_EQ(ReadSettingsFile(dir / "folder.ini"), std::nullopt);
    // The FIFO case passes only if the read does not wait on the pipe for a writer.
    EXPECT_EQ(ReadSettingsFile(dir / "pipe.ini"), std::nullopt);
    EXPECT_EQ(ReadSettingsFile(dir / "missing.ini"), std::nullopt);

    // A file 100 bytes over the cap still gives exactly MaxSettingsFileBytes bytes: it is cut
    // short, not refused.
    test::WriteFile(dir / "big.ini", std::string(MaxSettingsFileBytes + 100, 'x'));
    EXPECT_EQ(ReadSettingsFile(dir / "big.ini")->size(), MaxSettingsFileBytes);
}

} // namespace
} // namespace brisquel
