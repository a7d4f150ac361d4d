// The single-instance lock and the hand-off socket with another user about: the real program,
// started as root, beside a squatter running as nobody who has laid a lock and a listening
// socket where a copy without a private runtime folder used to look. The program must start
// its own window with its lock in a folder of its own, and never talk to the squatter.
#include "program_run.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace brisquel::test {
namespace {

namespace fs = std::filesystem;

constexpr uid_t Nobody = 65534;

// A process of the other user, with a lock (naming a live process, its own) and a listening
// socket in each of `folders`, made there as that user. Tells whether anyone connected.
class Squatter
{
public:
    explicit Squatter(const std::vector<std::string>& folders)
    {
        int ready[2], told[2];
        if (pipe(ready) != 0 || pipe(m_control) != 0 || pipe(told) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(ready[0]);
            close(m_control[1]);
            close(told[0]);
            if (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0)
                _exit(1);
            std::vector<pollfd> watched{{m_control[0], POLLIN, 0}};
            for (const std::string& folder : folders) {
                ::mkdir(folder.c_str(), 0700);
                if (!WriteFile(folder + "/brisquel.lock", std::to_string(getpid()) + "\nbrisquel\n\n"))
                    _exit(1);
                const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
                sockaddr_un address{};
                address.sun_family = AF_UNIX;
                const std::string path = folder + "/brisquel.socket";
                path.copy(address.sun_path, sizeof address.sun_path - 1);
                if (bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
                    || chmod(path.c_str(), 0777) != 0 || listen(listening, 8) != 0)
                    _exit(1);
                watched.push_back({listening, POLLIN, 0});
            }
            (void)!write(ready[1], "R", 1);
            // Until the test closes the control pipe.
            while (poll(watched.data(), watched.size(), -1) > 0 && !(watched[0].revents & (POLLIN | POLLHUP))) {
                for (std::size_t i = 1; i < watched.size(); ++i) {
                    if (watched[i].revents & POLLIN) {
                        close(accept(watched[i].fd, nullptr, nullptr));
                        (void)!write(told[1], "C", 1);
                    }
                }
            }
            _exit(0);
        }
        close(ready[1]);
        close(m_control[0]);
        close(told[1]);
        m_told = told[0];
        char byte = 0;
        m_ready = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
    }

    ~Squatter()
    {
        if (m_pid > 0) {
            close(m_control[1]);
            waitpid(m_pid, nullptr, 0);
            close(m_told);
        }
    }

    bool ready() const { return m_ready; }

    // Ends the squatter and says whether anyone connected to it.
    bool wasContacted()
    {
        close(m_control[1]);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        char byte = 0;
        const bool contacted = read(m_told, &byte, 1) == 1;
        close(m_told);
        return contacted;
    }

private:
    pid_t m_pid = -1;
    int m_control[2] = {-1, -1};
    int m_told = -1;
    bool m_ready = false;
};

struct Setting
{
    std::string home, shared;
};

struct SquatCase
{
    const char* name;
    // The runtime folder the program is given (empty: unset), made as the case needs.
    std::function<std::string(const Setting&)> runtime;
    // Where the squatter lays its lock and socket.
    std::function<std::vector<std::string>(const Setting&)> squatted;
    bool starts;
    // Runs once the squatter is ready.
    std::function<void(const Setting&)> then = [](const Setting&) {};
};

void PrintTo(const SquatCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string Host()
{
    char name[HOST_NAME_MAX + 1] = {};
    gethostname(name, sizeof name - 1);
    return name;
}

std::string PrivateFolder(const Setting& s)
{
    return s.home + "/.cache/brisquel/runtime-" + Host();
}

bool OwnedByRoot(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && info.st_uid == 0;
}

class PrivateRuntimeTest : public testing::TestWithParam<SquatCase>
{
};

TEST_P(PrivateRuntimeTest, NeverUsesOrTrustsAnotherUsersLockOrSocket)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, to run a squatter as another user (nobody)";
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const Setting setting{dir / "home", dir / "shared"};
    fs::create_directories(setting.home);
    fs::create_directories(setting.shared);
    ::chmod(setting.shared.c_str(), 01777);
    const std::string runtime = GetParam().runtime(setting);
    Squatter squatter(GetParam().squatted(setting));
    ASSERT_TRUE(squatter.ready());
    GetParam().then(setting);

    ProgramRun run(setting.home, runtime);
    QProcessEnvironment env = run.process.processEnvironment();
    if (runtime.empty())
        env.remove("XDG_RUNTIME_DIR");
    env.insert("TMPDIR", QString::fromStdString(setting.shared));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("LANG", "C");
    env.remove("LANGUAGE");
    env.remove("LC_ALL");
    run.process.setProcessEnvironment(env);
    // A file that is there: a missing one would raise a message box that outlives the close.
    ASSERT_TRUE(WriteFile(setting.home + "/a.mp3", ""));
    run.start({QStringLiteral("a.mp3")});

    const std::string own = PrivateFolder(setting);
    if (GetParam().starts) {
        // Listening in its own folder: it took the lock there and showed its window.
        const QDeadlineTimer deadline(60000);
        while (!OwnedByRoot(own + "/brisquel.socket") && run.process.state() != QProcess::NotRunning
               && !deadline.hasExpired())
            QTest::qWait(50);
        ASSERT_TRUE(OwnedByRoot(own + "/brisquel.lock") && OwnedByRoot(own + "/brisquel.socket"))
            << run.process.readAllStandardError().toStdString();
        struct stat info {};
        ASSERT_EQ(::lstat(own.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_uid, 0u);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        run.process.terminate();
        ASSERT_TRUE(run.finished()) << run.process.state() << " " << run.process.exitStatus() << " "
                                    << run.process.readAllStandardError().toStdString();
    } else {
        ASSERT_TRUE(run.finished());
        EXPECT_EQ(run.process.exitCode(), 1);
        EXPECT_EQ(run.process.readAllStandardError().toStdString(),
                  "brisquel: " + own + " is not a folder of this user's alone; "
                  "Brisquel keeps its lock only in such a folder\n");
    }
    EXPECT_FALSE(squatter.wasContacted()) << "the paths went to the other user";
}

std::vector<std::string> InShared(const Setting& s)
{
    return {s.shared + "/runtime-root", s.shared};
}

INSTANTIATE_TEST_SUITE_P(OtherUser, PrivateRuntimeTest, testing::Values(
    // su, cron, ssh without a login session: no runtime folder is given.
    SquatCase{"NoRuntimeFolderSharedOneSquatted", [](const Setting&) { return std::string(); }, InShared, true},
    SquatCase{"RuntimeFolderOfAnotherUser",
              [](const Setting& s) {
                  const std::string folder = s.shared + "/theirs";
                  ::mkdir(folder.c_str(), 0700);
                  (void)!::chown(folder.c_str(), Nobody, Nobody);
                  return folder;
              },
              [](const Setting& s) { return std::vector<std::string>{s.shared + "/theirs"}; }, true},
    SquatCase{"RuntimeFolderOpenToAll",
              [](const Setting& s) { return s.shared; },
              [](const Setting& s) { return std::vector<std::string>{s.shared}; }, true},
    // Left open by the user: closed to others before it is used.
    SquatCase{"OwnPrivateFolderLeftOpen",
              [](const Setting& s) {
                  fs::create_directories(PrivateFolder(s));
                  ::chmod(PrivateFolder(s).c_str(), 0777);
                  return std::string();
              },
              InShared, true},
    // Only root can put them into the user's own folder; still neither is used.
    SquatCase{"AnotherUsersLockAndSocketInTheOwnFolder", [](const Setting&) { return std::string(); },
              [](const Setting& s) { return std::vector<std::string>{s.shared + "/moved"}; }, true,
              [](const Setting& s) {
                  fs::create_directories(PrivateFolder(s));
                  ::chmod(PrivateFolder(s).c_str(), 0700);
                  for (const char* name : {"/brisquel.lock", "/brisquel.socket"})
                      fs::rename(s.shared + "/moved" + name, PrivateFolder(s) + name);
              }},
    // The private folder itself made by the other user: refused, never used.
    SquatCase{"PrivateFolderOfAnotherUser",
              [](const Setting& s) {
                  fs::create_directories(s.home + "/.cache/brisquel");
                  ::chmod((s.home + "/.cache/brisquel").c_str(), 0755);
                  ::mkdir(PrivateFolder(s).c_str(), 0700);
                  (void)!::chown(PrivateFolder(s).c_str(), Nobody, Nobody);
                  return std::string();
              },
              [](const Setting& s) {
                  auto folders = InShared(s);
                  folders.push_back(PrivateFolder(s));
                  return folders;
              },
              false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace brisquel::test
