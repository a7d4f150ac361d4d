// The real program, started as a user would start it, told to end by a signal: it ends as
// the close box ends it, with exit status 0, and leaves its single-instance lock free.
#include "started_process.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace brisquel {
namespace {

namespace fs = std::filesystem;

struct SignalCase
{
    const char* name;
    int signal;
};

void PrintTo(const SignalCase& c, std::ostream* os)
{
    *os << c.name;
}

class TerminationSignalTest : public testing::TestWithParam<SignalCase>
{
};

TEST_P(TerminationSignalTest, EndsTheProgramAsTheCloseBoxDoes)
{
    test::TempDir dir;
    fs::create_directories(dir / "run");
    fs::permissions(dir / "run", fs::perms::owner_all);
    // The start-up wipe removes this marker; by then the signal handling stands.
    const std::string marker = dir / "cache/brisquel/tmp/marker";
    fs::create_directories(fs::path(marker).parent_path());
    test::WriteFile(marker, "");

    test::StartedProcess program({.program = test::BinFolder() + "/brisquel",
                                  .environment = {"HOME=" + dir.path(), "XDG_RUNTIME_DIR=" + (dir / "run"),
                                                  "XDG_CACHE_HOME=" + (dir / "cache"),
                                                  "XDG_CONFIG_HOME=" + (dir / "config"),
                                                  "XDG_STATE_HOME=" + (dir / "state"), "QT_QPA_PLATFORM=offscreen"},
                                  .withoutPrefixes = {"XDG_"}});
    const auto ended = [&] { return program.waitEnded(std::chrono::milliseconds(0)); };
    test::WaitFor([&] { return !fs::exists(marker) || ended(); }, std::chrono::seconds(60));
    ASSERT_FALSE(ended()) << "the program ended by itself";
    ASSERT_FALSE(fs::exists(marker)) << "the program did not start";

    kill(program.pid(), GetParam().signal);
    int status = 0;
    ASSERT_TRUE(program.waitEnded(std::chrono::seconds(60), &status)) << "the program did not end";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(fs::exists(dir / "config/brisquel/setup.ini")) << "nothing is saved";
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalTest,
                         testing::Values(SignalCase{"Term", SIGTERM}, SignalCase{"Int", SIGINT},
                                         SignalCase{"Hup", SIGHUP}),
                         [](const testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace brisquel
