/*
 * Starts a program straight from an argument list, without a shell, with its standard input read
 * from /dev/null and its output thrown away, and counts it as a success only when it exits
 * normally with status 0. RunDirectLine splits a command line and hands the pieces to RunDirect.
 * MakeTone builds such a list so the converter writes a generated sine tone. ConversionLines
 * builds one conversion command line per input from the shared bench settings, and TimeDirectRuns
 * runs those lines one after another and returns the wall time.
 */
#include "run_direct.h"

#include "engine/command_lines.h"
#include "process/command_line.h"

#include <chrono>
#include <cstdio>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace brisquel::bench {

bool RunDirect(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return false;
    // A mutable copy, because argv needs non-const char pointers; the copy must outlive the spawn
    // call.
    std::vector<std::string> args = arguments;
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    // posix_spawnp requires argv to end with a null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 1 is opened before the dup2 below, so descriptor 2 also ends up on /dev/null;
    // with the steps swapped, stderr would keep the bench's own stream.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    // When argv[0] contains no slash, posix_spawnp looks it up on PATH.
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // waitpid runs only when the spawn succeeded. A child ended by a signal fails WIFEXITED and
    // counts as a failure.
    return started == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool RunDirectLine(const std::string& commandLine)
{
    return RunDirect(SplitCommandLine(commandLine));
}

bool MakeTone(const std::string& converter, const std::string& path, int frequency, int seconds)
{
    return RunDirect({converter, "-f", "lavfi", "-i",
                      "sine=frequency=" + std::to_string(frequency) + ":duration=" + std::to_string(seconds), "-y",
                      path});
}

std::vector<std::string> ConversionLines(const BenchSettings& bench, const std::vector<std::string>& inputs)
{
    std::vector<std::string> lines;
    for (const std::string& input : inputs) {
        ConversionSettings settings;
        settings.programFolder = bench.program;
        settings.converterName = bench.converterName;
        settings.input = input;
        settings.formatIndex = bench.format;
        settings.outputFolder = OutputFolder(bench.outputFolder);
        settings.bitrateText = bench.bitrate;
        settings.rateText = bench.rate;
        settings.channelIndex = bench.channel;
        // Every generated line uses the same fixed split of 30 seconds.
        settings.splitSeconds = 30;
        lines.push_back(ConversionCommandLine(settings));
    }
    return lines;
}

double TimeDirectRuns(const std::vector<std::string>& commandLines)
{
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& line : commandLines) {
        if (!RunDirectLine(line))
            std::fprintf(stderr, "direct run failed: %s\n", line.c_str());
    }
    // Failed runs are reported but still counted in the elapsed time.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace brisquel::bench
