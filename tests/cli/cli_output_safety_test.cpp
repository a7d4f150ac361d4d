// What brisquel-cli leaves to the terminal and on disk when names are hostile or a run is
// killed: the real executable, the real converter, a real pseudo-terminal and a real SIGKILL.
#include "cli_run.h"
#include "process/process_list.h"

#include <csignal>
#include <pty.h>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace brisquel {
namespace {

namespace fs = std::filesystem;
using test::Cli;
using test::MakeTone;
using test::PieceBeingWritten;
using test::RunConverter;
using test::TempDir;
using test::WaitFor;

// A name may hold anything but "/" and NUL. What reaches the terminal is inert, in plain lines
// and on standard error alike; --json escapes as JSON does. Valid UTF-8 shows as it is.
TEST(Cli, NamesWithControlsReachTheTerminalInert)
{
    TempDir dir;
    const std::string name = dir / "\x1b]0;owned\x07\x1b[2J\r\n\x7f\xff-\xc3\xa9.wav";
    const auto inert = [](const std::string& text) {
        return std::none_of(text.begin(), text.end(),
                            [](char c) { return (static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f; });
    };

    Cli plain(dir, {"-o", dir / "out", name});
    EXPECT_EQ(plain.wait(), 1);
    const std::string shown = dir.path() + "/\\033]0;owned\\a\\033[2J\\r\\n\\177\\377-\xc3\xa9.wav";
    EXPECT_NE(plain.out().find("failed   [1/1] " + shown + "\n"), std::string::npos) << plain.out();
    EXPECT_NE(plain.err().find("brisquel-cli: " + shown + ": no such file"), std::string::npos) << plain.err();
    EXPECT_TRUE(inert(plain.out())) << plain.out();
    EXPECT_TRUE(inert(plain.err())) << plain.err();

    Cli json(dir, {"--json", "-o", dir / "out", name});
    EXPECT_EQ(json.wait(), 1);
    EXPECT_NE(json.out().find("\"file\":\"" + dir.path()
                              + "/\\u001b]0;owned\\u0007\\u001b[2J\\u000d\\u000a\\u007f\xef\xbf\xbd-\xc3\xa9.wav\""),
              std::string::npos)
        << json.out();
    EXPECT_TRUE(inert(json.out())) << json.out();
    EXPECT_TRUE(inert(json.err())) << json.err();
}

// On a terminal too, while the name's file converts under the redrawn progress line: the only
// escapes that reach it are the view's own (cursor up, erase line), and no line is cut inside
// an escape of the name's.
TEST(Cli, NamesWithControlsReachATerminalInert)
{
    TempDir dir;
    const std::string name = "\x1b]0;owned\x07\x1b[2J\r\x7f\xff-\xc3\xa9";
    MakeTone(dir / (name + ".wav"), {.seconds = 3});
    int master = -1, slave = -1;
    winsize size{};
    size.ws_col = 40;
    size.ws_row = 24;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
    std::string shown;
    std::thread reader([&] {
        char buffer[4096];
        for (ssize_t got; (got = read(master, buffer, sizeof buffer)) > 0;)
            shown.append(buffer, static_cast<std::size_t>(got));
    });
    {
        Cli cli(dir, {"-s", "1s", "-o", dir / "out", dir / (name + ".wav")}, {}, slave);
        close(slave);
        EXPECT_EQ(cli.wait(), 0) << cli.err();
    }
    reader.join();
    close(master);

    const std::string escaped = "\\033]0;owned\\a\\033[2J\\r\\177\\377-\xc3\xa9";
    EXPECT_NE(shown.find(escaped.substr(0, 12)), std::string::npos) << "the progress line names the file";
    std::string rest = shown;
    for (const std::string own : {"\x1b[1A", "\x1b[2K"}) {
        for (std::size_t at; (at = rest.find(own)) != std::string::npos;)
            rest.erase(at, own.size());
    }
    for (const char c : rest)
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\r' || c == '\n') << int(c) << " in " << shown;
    EXPECT_EQ(rest.find('\x7f'), std::string::npos);
    // Every line fits the 40 columns, and ends between whole escapes.
    std::istringstream lines(rest);
    for (std::string line; std::getline(lines, line);) {
        line.erase(0, line.find_last_of('\r') + 1);
        EXPECT_LE(std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xc0) != 0x80; }), 39) << line;
        EXPECT_FALSE(line.ends_with("\\") || line.ends_with("\\0") || line.ends_with("\\03")) << line;
    }
}

// A run killed outright cannot remove its folder: the next run does, and leaves the folder of
// a run that still lives. The runs share one cache folder, as a user's runs do.
TEST(Cli, TheNextRunRemovesTheFolderOfAKilledRun)
{
    TempDir dir;
    // An hour: long enough that neither run ends while the other is still starting, however
    // loaded the machine.
    MakeTone(dir / "long.mp3", {.seconds = 3600, .sampleRate = 8000}, {"-ac", "1", "-b:a", "8k"});
    Cli live(dir, {"-q", "-s", "10s", "-o", dir / "out1", dir / "long.mp3"});
    Cli killed(dir, {"-q", "-s", "10s", "-o", dir / "out2", dir / "long.mp3"});
    ASSERT_TRUE(WaitFor([&] {
        return PieceBeingWritten(dir / "out1", "long00000.mp3") && PieceBeingWritten(dir / "out2", "long00000.mp3");
    })) << "live: " << PieceBeingWritten(dir / "out1", "long00000.mp3") << " " << live.err()
        << "\nkilled: " << PieceBeingWritten(dir / "out2", "long00000.mp3") << " " << killed.err();
    kill(killed.pid(), SIGKILL);
    EXPECT_EQ(killed.wait(), -1);
    ASSERT_TRUE(killed.hasRunFolder());
    EXPECT_TRUE(WaitFor([&] { return !IsProcessRunning(killed.converterName()); }));

    Cli next(dir, {"-q", "-o", dir / "out3", dir / "gone.wav"});
    EXPECT_EQ(next.wait(), 1);
    EXPECT_FALSE(killed.hasRunFolder());
    EXPECT_TRUE(live.hasRunFolder());
    EXPECT_FALSE(next.hasRunFolder());
    EXPECT_TRUE(IsProcessRunning(live.converterName()));

    kill(live.pid(), SIGINT);
    EXPECT_EQ(live.wait(), 130);
    EXPECT_EQ(live.runFoldersLeft(), 0);
}

} // namespace
} // namespace brisquel
