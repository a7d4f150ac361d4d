/*
 * Checks the process lookup and the kill-by-name against real processes, started through links
 * with chosen names. Most of them run `sleep` so they outlive the checks. Each test builds its
 * names with `PrivateImageName`, so the tests find and end only their own processes. Killed
 * processes are reaped through `StartedProcess` and must show death by SIGKILL. Survivors are
 * checked after a short sleep, so a signal sent by mistake has time to land. The tests that need a
 * second user skip unless run as root, and fork children that drop to uid and gid 65534.
 */
#include "process/process_list.h"

#include "process_test_helpers.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace brisquel {
namespace {

using test::StartedProcess;
using test::TempDir;

const std::string SleepProgram = "/usr/bin/sleep";

// Waits up to 5 s, well inside the 30 s sleep, so a pass means the process was killed and did not
// simply end.
bool EndedBySigkill(StartedProcess& process)
{
    int status = 0;
    return process.waitEnded(std::chrono::seconds(5), &status) && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(IsProcessRunning, FindsANameWhateverItsCase)
{
    TempDir dir;
    const std::string name = test::PrivateImageName(".exe"); // bq<pid>.exe
    // Started under an upper-case extension but searched for in lower case, so the match has to
    // ignore case.
    StartedProcess upper(test::namedStart(dir.path(), test::PrivateImageName(".EXE"), SleepProgram, {"30"}));
    EXPECT_TRUE(IsProcessRunning(name));
    // Upper-cases the two-letter prefix that the name begins with.
    EXPECT_TRUE(IsProcessRunning("BQ" + name.substr(2)));
    EXPECT_FALSE(IsProcessRunning(test::PrivateImageName("")));
    // Dropping one character breaks the match, so a name must match whole, not as a part.
    EXPECT_FALSE(IsProcessRunning(name.substr(1)));
    EXPECT_FALSE(IsProcessRunning(""));
}

TEST(IsProcessRunning, AZombieHasEnded)
{
    TempDir dir;
    const std::string name = test::PrivateImageName();
    // `/usr/bin/true` ends at once, but its status is left unread.
    StartedProcess quick(test::namedStart(dir.path(), name, "/usr/bin/true", {}));
    // Not reaped on purpose: the process stays in the list as a zombie.
    test::WaitFor([&] { return test::ProcessState(quick.pid()) == 'Z'; }, std::chrono::seconds(5));
    // Guards the premise: without the zombie state, the check below would pass for the wrong
    // reason.
    ASSERT_EQ(test::ProcessState(quick.pid()), 'Z');
    EXPECT_FALSE(IsProcessRunning(name));
}

// The kernel keeps 15 characters of a name; the full name still decides.
TEST(IsProcessRunning, ComparesALongNameWhole)
{
    TempDir dir;
    const std::string name = test::PrivateImageName("-long-converter.exe");
    ASSERT_GT(name.size(), 15u);
    StartedProcess longName(test::namedStart(dir.path(), name, SleepProgram, {"30"}));
    EXPECT_TRUE(IsProcessRunning(name));
    EXPECT_TRUE(IsProcessRunning("BQ" + name.substr(2)));
    // The 15-character cut that the kernel keeps is not enough to match.
    EXPECT_FALSE(IsProcessRunning(name.substr(0, 15)));
    EXPECT_FALSE(IsProcessRunning(name.substr(0, name.size() - 4)));
}

// Ends this user's processes of the name, as the program does its converters. A name of the
// test's own: "conv.exe" would end the converters of tests running beside it.
TEST(KillProcessByName, EndsEveryWholeNameMatchAndNothingElse)
{
    TempDir dir;
    const std::string name = test::PrivateImageName(".exe");
    StartedProcess lower(test::namedStart(dir.path(), name, SleepProgram, {"30"}));
    StartedProcess upper(test::namedStart(dir.path(), test::PrivateImageName(".EXE"), SleepProgram, {"30"}));
    // A suffix and a prefix are near misses that must survive the kill.
    StartedProcess backup(test::namedStart(dir.path(), name + ".bak", SleepProgram, {"30"}));
    StartedProcess prefixed(test::namedStart(dir.path(), "my" + name, SleepProgram, {"30"}));

    KillProcessByName(name);

    EXPECT_TRUE(EndedBySigkill(lower));
    EXPECT_TRUE(EndedBySigkill(upper));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(backup.hasExited());
    EXPECT_FALSE(prefixed.hasExited());
    EXPECT_TRUE(IsProcessRunning(name + ".bak"));
    EXPECT_TRUE(IsProcessRunning("my" + name));
}

// A converter that another program folder started is that copy's own; one of ours, or one
// of the name started some other way, is a leftover.
TEST(KillProcessByName, SparesTheConverterOfAnotherProgramFolder)
{
    TempDir dir;
    const std::string name = test::PrivateImageName(".exe");
    std::vector<std::string> paths;
    // Two program folders, each with a link of the same name to `sleep`.
    for (const std::string folder : {"ours/data", "theirs/data"}) {
        std::filesystem::create_directories(dir / folder);
        paths.push_back(dir / (folder + "/" + name));
        std::filesystem::create_symlink(SleepProgram, paths.back());
    }
    StartedProcess ours({.program = paths[0], .arguments = {"30"}, .name = name});
    StartedProcess theirs({.program = paths[1], .arguments = {"30"}, .name = name});
    StartedProcess bare(test::namedStart(dir.path(), name, SleepProgram, {"30"}));

    // The second argument is this copy's own converter path, so only a converter started from the
    // other folder is spared.
    KillProcessByName(name, paths[0]);

    EXPECT_TRUE(EndedBySigkill(ours));
    EXPECT_TRUE(EndedBySigkill(bare));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(theirs.hasExited());
}

TEST(KillProcessByName, WithNoMatchDoesNothing)
{
    TempDir dir;
    // A converter-like name that is not the one asked for.
    StartedProcess other(test::namedStart(dir.path(), "myconv.exe", SleepProgram, {"30"}));
    KillProcessByName("brisquel-none.exe");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(other.hasExited());
}

// The caller is spared, under whatever name it runs; another process of that name is not.
TEST(KillProcessByName, SparesThisProgram)
{
    TempDir dir;
    const std::string name = test::PrivateImageName(".self");
    StartedProcess other(test::namedStart(dir.path(), name, SleepProgram, {"30"}));
    const pid_t caller = fork();
    if (caller == 0) {
        // The forked caller renames itself, so it matches by name and only its own process id can
        // spare it.
        prctl(PR_SET_NAME, name.c_str());
        KillProcessByName(name);
        _exit(0);
    }
    ASSERT_GT(caller, 0);
    int status = 0;
    ASSERT_EQ(waitpid(caller, &status, 0), caller);
    // A caller that had signalled itself would show up as signalled, not as a normal exit.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the caller ended itself";
    EXPECT_TRUE(EndedBySigkill(other)) << "the name was not matched";
}

// An unprivileged killer meets a process it may not signal: it goes on and ends the others.
TEST(KillProcessByName, SkipsAProcessItMayNotSignal)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, to own a process that an unprivileged killer cannot end";
    TempDir dir;
    // Lets uid 65534 pass through the folder to exec the link inside it.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all | std::filesystem::perms::others_exec
                                                 | std::filesystem::perms::group_exec);
    const std::string name = test::PrivateImageName();
    StartedProcess privileged(test::namedStart(dir.path(), name, SleepProgram, {"30"}));

    const std::string link = dir / name;
    const pid_t unprivileged = fork();
    if (unprivileged == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(1);
        // Runs the same program under the same name, but as the unprivileged user, so the killer
        // may signal this one.
        execl(link.c_str(), name.c_str(), "30", static_cast<char*>(nullptr));
        _exit(1);
    }
    ASSERT_GT(unprivileged, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits up to 5 s for the exec to show the new name, so the killer cannot run before there is
    // anything to match.
    while (test::ReadFile("/proc/" + std::to_string(unprivileged) + "/comm") != name + "\n"
           && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));

    const pid_t killer = fork();
    if (killer == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(1);
        KillProcessByName(name);
        _exit(0);
    }
    ASSERT_GT(killer, 0);
    int status = 0;
    ASSERT_EQ(waitpid(killer, &status, 0), killer);
    // The refused signal to root's process does not stop the killer or make it fail.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    ASSERT_EQ(waitpid(unprivileged, &status, 0), unprivileged);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(privileged.hasExited());
}

// Another user's process of the watched name is none of this program's business: it neither
// keeps a run alive nor gets signalled.
TEST(ProcessList, AnotherUsersProcessIsNeitherSeenNorEnded)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, to start a process under another user";
    TempDir dir;
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all | std::filesystem::perms::others_exec
                                                 | std::filesystem::perms::group_exec);
    // The long name is truncated in `comm`, so both the short and the long way of reading a name
    // are covered.
    for (const std::string& name : {test::PrivateImageName(), test::PrivateImageName("-long-converter.exe")}) {
        const std::string link = dir / name;
        std::filesystem::create_symlink(SleepProgram, link);
        const pid_t other = fork();
        if (other == 0) {
            // Drops root's supplementary groups as well, so nothing of root's identity is left.
            if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
                _exit(1);
            execl(link.c_str(), name.c_str(), "30", static_cast<char*>(nullptr));
            _exit(1);
        }
        ASSERT_GT(other, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // `comm` holds at most 15 characters, so the wait compares against the cut name.
        while (test::ReadFile("/proc/" + std::to_string(other) + "/comm") != name.substr(0, 15) + "\n"
               && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));

        EXPECT_FALSE(IsProcessRunning(name)) << name;
        KillProcessByName(name);
        int status = 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // With `WNOHANG`, a result of 0 means the child is still running.
        EXPECT_EQ(waitpid(other, &status, WNOHANG), 0) << name << " was ended";
        // The test ends the other user's process itself before trying the next name.
        kill(other, SIGKILL);
        waitpid(other, &status, 0);
    }
}

} // namespace
} // namespace brisquel
