// The sweep of run folders that killed runs left: what it removes and what it must leave.
#include "platform/run_folders.h"

#include "test_support.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace brisquel {
namespace {

// A process id that no process holds now: a child's, once it has been reaped.
pid_t GoneProcessId()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

struct SweepCase
{
    const char* name;
    // Makes the entry `name` in `parent`; false when the case cannot be set up here.
    std::function<bool(const std::string& parent, const std::string& name, RunLock& held)> make;
    std::string entry;
    bool removed;
};

void PrintTo(const SweepCase& c, std::ostream* out)
{
    *out << c.name;
}

class SweepTest : public testing::TestWithParam<SweepCase>
{
};

bool FolderWithLock(const std::string& parent, const std::string& name, RunLock&)
{
    fs::create_directories(parent + "/" + name + "/tmp");
    return test::WriteFile(parent + "/" + name + "/lock", "") && test::WriteFile(parent + "/" + name + "/tmp/a", "x");
}

bool FolderHeld(const std::string& parent, const std::string& name, RunLock& held)
{
    fs::create_directories(parent + "/" + name);
    return held.take(parent + "/" + name);
}

bool FolderWithoutLock(const std::string& parent, const std::string& name, RunLock&)
{
    return fs::create_directories(parent + "/" + name + "/data");
}

const std::string Own = std::to_string(getpid());
const std::string Gone = std::to_string(GoneProcessId());

TEST_P(SweepTest, RemovesOnlyTheFoldersOfRunsThatAreGone)
{
    test::TempDir dir;
    const std::string parent = dir / "brisquel";
    fs::create_directories(parent + "/tmp");
    RunLock held;
    if (!GetParam().make(parent, GetParam().entry, held))
        GTEST_SKIP() << "needs root, to give a folder to another user";
    RemoveDeadRunFolders(parent);
    EXPECT_EQ(!fs::exists(fs::symlink_status(parent + "/" + GetParam().entry)), GetParam().removed);
    EXPECT_TRUE(fs::exists(parent + "/tmp")) << "the window's scratch folder is not a run folder";
}

INSTANTIATE_TEST_SUITE_P(Cases, SweepTest, testing::Values(
    SweepCase{"KilledRun", FolderWithLock, "cli-" + Gone + "-a1B2c3", true},
    // The process id went to another process since: the free lock still tells.
    SweepCase{"KilledRunWhoseIdIsReused", FolderWithLock, "cli-" + Own + "-a1B2c3", true},
    // A live run, whatever its id now says.
    SweepCase{"LiveRun", FolderHeld, "cli-" + Own + "-d4E5f6", false},
    SweepCase{"LiveRunWhoseIdLooksGone", FolderHeld, "cli-" + Gone + "-d4E5f6", false},
    // No lock yet (being made, or left by an older version): its process tells.
    SweepCase{"UnlockedOfAGoneProcess", FolderWithoutLock, "cli-" + Gone + "-g7H8i9", true},
    SweepCase{"UnlockedOfALiveProcess", FolderWithoutLock, "cli-" + Own + "-g7H8i9", false},
    SweepCase{"NotARunFolderName", FolderWithLock, "cli-" + Gone + "-notes", false},
    SweepCase{"NoProcessId", FolderWithLock, "cli--a1B2c3", false},
    SweepCase{"AFileOfThatName", [](const std::string& parent, const std::string& name,
                                    RunLock&) { return test::WriteFile(parent + "/" + name, "x"); },
              "cli-" + Gone + "-a1B2c3", false},
    // A link is never followed, so what it leads to is never removed.
    SweepCase{"ALinkToAKilledRun", [](const std::string& parent, const std::string& name, RunLock& held) {
                  return FolderWithLock(parent, "elsewhere", held)
                      && fs::exists(parent + "/elsewhere/lock")
                      && ::symlink((parent + "/elsewhere").c_str(), (parent + "/" + name).c_str()) == 0;
              }, "cli-" + Gone + "-a1B2c3", false},
    SweepCase{"AnotherUsersFolder", [](const std::string& parent, const std::string& name, RunLock& held) {
                  return geteuid() == 0 && FolderWithLock(parent, name, held)
                      && ::chown((parent + "/" + name).c_str(), 65534, 65534) == 0;
              }, "cli-" + Gone + "-a1B2c3", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace brisquel
