// brisquel-cli as a user runs it: the real executable on generated inputs with the real
// converter, its outputs, messages and statuses checked from outside.
#include "engine/batch_driver.h"
#include "engine/fake_batch_host.h"
#include "process/process_list.h"
#include "cli_run.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace brisquel {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::RunConverter;
using test::TempDir;
using test::Cli;
using test::StartedProcess;
using test::FilesIn;
using test::MakeTone;
using test::WaitFor;
using test::PieceBeingWritten;

// ---- each option's effect on the outputs -------------------------------------------------

struct OptionCase
{
    const char* name;
    std::vector<std::string> options;
    std::vector<std::string> pieces;  // expected in the output folder
    std::vector<std::string> stream;  // parts of the first piece's stream description
    std::string reportLine = {};      // expected in the report, when one is asked for
};

void PrintTo(const OptionCase& c, std::ostream* os)
{
    *os << c.name;
}

class CliOptionEffect : public testing::TestWithParam<OptionCase>
{
};

// A 7-second tone in MP3 at 96 kbit/s: a copy split keeps that bitrate, a conversion does not.
TEST_P(CliOptionEffect, ShapesTheOutput)
{
    const OptionCase& c = GetParam();
    TempDir dir;
    MakeTone(dir / "tone.mp3", {.seconds = 7}, {"-b:a", "96k"});
    fs::create_directory(dir / "work");
    std::vector<std::string> args = c.options;
    args.push_back(dir / "tone.mp3");
    const bool ownFolder = std::find(args.begin(), args.end(), "-o") != args.end();
    if (ownFolder)
        std::replace(args.begin(), args.end(), std::string("OUT"), dir / "out");
    std::replace(args.begin(), args.end(), std::string("REPORT"), dir / "report.txt");
    Cli cli(dir, args, dir / "work");
    ASSERT_EQ(cli.wait(), 0) << cli.err();
    const std::string folder = ownFolder ? dir / "out" : dir / "work";
    EXPECT_EQ(FilesIn(folder), c.pieces);
    const std::string described = RunConverter({"-hide_banner", "-i", folder + "/" + c.pieces.front()});
    for (const std::string& part : c.stream)
        EXPECT_NE(described.find(part), std::string::npos) << part << " in\n" << described;
    if (!c.reportLine.empty()) {
        const std::string report = ReadFile(dir / "report.txt");
        EXPECT_NE(report.find(c.reportLine), std::string::npos) << report;
    }
    EXPECT_EQ(cli.runFoldersLeft(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cli, CliOptionEffect,
    testing::Values(
        OptionCase{"defaults_mp3_128k_44100_stereo_30s_into_the_current_folder", {},
                   {"tone00000.mp3"}, {"Audio: mp3", "44100 Hz", "stereo", "128 kb/s"}},
        OptionCase{"format_and_split", {"-f", "ogg", "-s", "3s", "-o", "OUT"},
                   {"tone00000.ogg", "tone00001.ogg", "tone00002.ogg"}, {"Audio: vorbis"}},
        OptionCase{"rate_and_channels", {"-r", "22050", "--channels", "mono", "-s", "0", "-o", "OUT"},
                   {"tone00000.mp3"}, {"Audio: mp3", "22050 Hz", "mono"}},
        OptionCase{"bitrate_and_split_in_minutes", {"-b", "64", "--split", "1m", "-o", "OUT"},
                   {"tone00000.mp3"}, {"Audio: mp3", "64 kb/s"}},
        // The last second joins the piece before it: copied, it would play for less.
        OptionCase{"copy_keeps_the_stream", {"--copy", "-s", "3s", "-o", "OUT"},
                   {"tone00000.mp3", "tone00001.mp3"}, {"Audio: mp3", "96 kb/s"}},
        OptionCase{"flac_pieces", {"-f", "flac", "-s", "3", "-o", "OUT"},
                   {"tone00000.flac", "tone00001.flac", "tone00002.flac"}, {"Audio: flac"}},
        OptionCase{"m4a_pieces", {"-f", "m4a", "-s", "3", "-o", "OUT"},
                   {"tone00000.m4a", "tone00001.m4a", "tone00002.m4a"}, {"Audio: aac", "44100 Hz", "stereo"}},
        OptionCase{"opus_pieces", {"-f", "opus", "-s", "3", "-o", "OUT"},
                   {"tone00000.opus", "tone00001.opus", "tone00002.opus"}, {"Audio: opus", "48000 Hz", "stereo"}},
        OptionCase{"report", {"--report", "REPORT", "-s", "5s", "-o", "OUT"},
                   {"tone00000.mp3", "tone00001.mp3"}, {"Audio: mp3"},
                   "converted   tone.mp3 -> 2 segments: tone00000.mp3, tone00001.mp3"}),
    [](const testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

// ---- bad options and values ---------------------------------------------------------------

struct UsageCase
{
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> message; // parts of the message on standard error
};

void PrintTo(const UsageCase& c, std::ostream* os)
{
    *os << c.name;
}

class CliUsage : public testing::TestWithParam<UsageCase>
{
};

TEST_P(CliUsage, NamesTheOptionAndItsValuesWithStatus2)
{
    const UsageCase& c = GetParam();
    TempDir dir;
    Cli cli(dir, c.arguments, dir.path());
    EXPECT_EQ(cli.wait(), 2);
    for (const std::string& part : c.message)
        EXPECT_NE(cli.err().find(part), std::string::npos) << part << " in\n" << cli.err();
    EXPECT_EQ(cli.out(), "");
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"stderr", "stdout"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cli, CliUsage,
    testing::Values(
        UsageCase{"unknown_format", {"-f", "mp4", "a.wav"}, {"'mp4'", "-f", "mp3, wma, ogg, wav, flac, ac3, aac, amr, mpg, m4a, opus"}},
        UsageCase{"bitrate_not_in_the_list", {"--bitrate=100", "a.wav"}, {"'100'", "--bitrate", "32, 48", "320"}},
        UsageCase{"rate_not_in_the_list", {"-r", "44000", "a.wav"}, {"'44000'", "-r", "44100", "8000"}},
        UsageCase{"channels", {"-c", "quad", "a.wav"}, {"'quad'", "-c", "mono or stereo"}},
        UsageCase{"split_unit", {"-s", "5x", "a.wav"}, {"'5x'", "-s", "30s, 2m, 1h"}},
        UsageCase{"split_beyond_the_longest", {"-s", "600000h", "a.wav"}, {"'600000h'", "-s"}},
        UsageCase{"jobs_zero", {"-j0", "a.wav"}, {"'0'", "-j", "1 to 256"}},
        UsageCase{"missing_value", {"a.wav", "--output"}, {"'--output' needs a value"}},
        UsageCase{"unknown_option", {"--speed", "a.wav"}, {"unknown option '--speed'"}},
        UsageCase{"value_on_a_switch", {"--quiet=yes", "a.wav"}, {"'--quiet' takes no value"}},
        UsageCase{"nothing_to_convert", {"-q"}, {"no file or folder"}}),
    [](const testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

TEST(Cli, HelpAndVersionGoToStandardOutput)
{
    TempDir dir;
    Cli help(dir, {"--help"});
    EXPECT_EQ(help.wait(), 0);
    EXPECT_NE(help.out().find("Usage: brisquel-cli [OPTIONS] FILE|FOLDER..."), std::string::npos) << help.out();
    Cli version(dir, {"--version"});
    EXPECT_EQ(version.wait(), 0);
    EXPECT_TRUE(version.out().starts_with("brisquel-cli ")) << version.out();
}

// ---- inputs --------------------------------------------------------------------------------

// Files in the order given, then a folder's tree as Add Folder takes it: no pipe, and a link
// to a folder not entered. Not a terminal: one plain line per file event.
// Files in the order given; a folder's files in name order before its sub-folders'; the
// output folder made with its missing parents.
TEST(Cli, TakesFilesInOrderAndSearchesFolders)
{
    TempDir dir;
    fs::create_directories(dir / "in/sub");
    MakeTone(dir / "first.wav", {.seconds = 2});
    MakeTone(dir / "in/sub/deep.wav", {.seconds = 2});
    MakeTone(dir / "in/Track 10.wav", {.seconds = 2});
    MakeTone(dir / "in/track 2.wav", {.seconds = 2});
    ASSERT_EQ(mkfifo((dir / "in/pipe.wav").c_str(), 0600), 0);
    fs::create_directory_symlink(dir / "in/sub", dir / "in/loop");
    const std::string out = dir / "out/new/pieces";
    Cli cli(dir, {"-j", "1", "-o", out, dir / "first.wav", dir / "in"});
    ASSERT_EQ(cli.wait(), 0) << cli.err();
    EXPECT_EQ(FilesIn(out), (std::vector<std::string>{"Track 1000000.mp3", "deep00000.mp3", "first00000.mp3",
                                                      "track 200000.mp3"}));
    std::string expected;
    int number = 0;
    for (const char* file : {"first.wav", "in/track 2.wav", "in/Track 10.wav", "in/sub/deep.wav"}) {
        const std::string counted = "[" + std::to_string(++number) + "/4] " + (dir / file);
        expected += "started  " + counted + "\n" + "done     " + counted + " -> 1 piece\n";
    }
    EXPECT_TRUE(cli.out().starts_with(expected)) << cli.out();
    EXPECT_NE(cli.out().find("4 converted in "), std::string::npos) << cli.out();
}

// An output folder that cannot be made or written to stops the run before any file, with
// the reason and status 1, as the window refuses its start.
TEST(Cli, AnUnusableOutputFolderIsRefusedBeforeAnyFile)
{
    TempDir dir;
    test::WriteFile(dir / "a.wav", "not even sound");
    test::WriteFile(dir / "file", "");
    for (const std::string& folder : {dir / "file", dir / "file/pieces"}) {
        SCOPED_TRACE(folder);
        Cli cli(dir, {"-o", folder, dir / "a.wav"});
        EXPECT_EQ(cli.wait(), 1);
        EXPECT_EQ(cli.err(), "brisquel-cli: The output folder \"" + folder
                                 + "\" cannot be used (Not a directory). Please choose another folder.\n");
        EXPECT_EQ(cli.out(), "");
        EXPECT_EQ(cli.runFoldersLeft(), 0);
    }
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"a.wav", "cache", "file", "stderr", "stdout"}));
}

// ---- --json --------------------------------------------------------------------------------

// The flat objects brisquel-cli writes: strings, numbers, true, false, null, lists of
// strings or of flat objects (each given as "key=value;key=value", keys in order). Anything
// else fails the parse.
using JsonObject = std::map<std::string, std::string>;

std::optional<JsonObject> ParseJsonLine(const std::string& line)
{
    std::size_t at = 0;
    auto skip = [&] {
        while (at < line.size() && line[at] == ' ')
            ++at;
    };
    auto string = [&]() -> std::optional<std::string> {
        if (at >= line.size() || line[at] != '"')
            return std::nullopt;
        std::string text;
        for (++at; at < line.size() && line[at] != '"'; ++at) {
            if (line[at] == '\\' && ++at < line.size()) {
                if (line[at] == 'u') {
                    text += "\\u" + line.substr(at + 1, 4);
                    at += 4;
                } else {
                    text += line[at];
                }
            } else {
                if (static_cast<unsigned char>(line[at]) < 0x20)
                    return std::nullopt;
                text += line[at];
            }
        }
        if (at >= line.size())
            return std::nullopt;
        ++at;
        return text;
    };
    JsonObject object;
    if (line.empty() || line[0] != '{')
        return std::nullopt;
    ++at;
    for (;;) {
        skip();
        const auto key = string();
        if (!key || at >= line.size() || line[at++] != ':')
            return std::nullopt;
        std::string value;
        if (line[at] == '"') {
            const auto text = string();
            if (!text)
                return std::nullopt;
            value = *text;
        } else if (line[at] == '[') {
            for (++at; at < line.size() && line[at] != ']';) {
                std::optional<std::string> item;
                if (line[at] == '{') {
                    const std::size_t begin = at;
                    for (bool quoted = false; at < line.size() && (quoted || line[at] != '}'); ++at) {
                        if (line[at] == '\\')
                            ++at;
                        else if (line[at] == '"')
                            quoted = !quoted;
                    }
                    const auto inner = ParseJsonLine(line.substr(begin, ++at - begin));
                    if (!inner)
                        return std::nullopt;
                    item = "";
                    for (const auto& [name, text] : *inner)
                        *item += (item->empty() ? "" : ";") + name + "=" + text;
                } else {
                    item = string();
                }
                if (!item)
                    return std::nullopt;
                value += (value.empty() ? "" : "|") + *item;
                if (at < line.size() && line[at] == ',')
                    ++at;
            }
            if (at++ >= line.size())
                return std::nullopt;
        } else {
            const std::size_t end = line.find_first_of(",}", at);
            if (end == std::string::npos)
                return std::nullopt;
            value = line.substr(at, end - at);
            const bool number = !value.empty() && value.find_first_not_of("0123456789.-") == std::string::npos;
            if (!number && value != "true" && value != "false" && value != "null")
                return std::nullopt;
            at = end;
        }
        object[*key] = value;
        if (at < line.size() && line[at] == ',') {
            ++at;
            continue;
        }
        if (at + 1 == line.size() && line[at] == '}')
            return object;
        return std::nullopt;
    }
}

// A converted file, one the converter refuses and one that is not there: each has its events
// in order, the refusal's reason is the one the report gives, on standard error too.
TEST(Cli, JsonEventsInOrderAndAFailedFile)
{
    TempDir dir;
    MakeTone(dir / "good.wav", {.seconds = 5});
    ASSERT_TRUE(test::WriteFile(dir / "bad.wav", std::string(4096, 'x')));
    Cli cli(dir, {"--json", "-j", "1", "-s", "2s", "-o", dir / "out", "--report", dir / "report.txt", dir / "good.wav",
                  dir / "bad.wav", dir / "gone.wav"});
    ASSERT_EQ(cli.wait(), 1) << cli.err();

    std::vector<JsonObject> events;
    std::istringstream lines(cli.out());
    std::string running;
    for (std::string line; std::getline(lines, line);) {
        const auto object = ParseJsonLine(line);
        ASSERT_TRUE(object) << "not a JSON object: " << line;
        if (object->at("event") == "started")
            running = object->at("file");
        if (object->at("event") == "progress")
            EXPECT_EQ(object->at("file"), running) << "progress of a file not running";
        else
            events.push_back(*object);
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"started", dir / "good.wav"}, {"done", dir / "good.wav"},   {"started", dir / "bad.wav"},
        {"failed", dir / "bad.wav"},   {"started", dir / "gone.wav"}, {"failed", dir / "gone.wav"},
        {"batch_done", ""}};
    ASSERT_EQ(events.size(), expected.size()) << cli.out();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].at("event"), expected[i].first) << i;
        if (!expected[i].second.empty()) {
            EXPECT_EQ(events[i].at("file"), expected[i].second) << i;
            EXPECT_EQ(events[i].at("count"), "3");
        }
    }
    EXPECT_EQ(events[1].at("pieces"), "good00000.mp3|good00001.mp3|good00002.mp3");
    std::string files;
    for (const char* name : {"good00000.mp3", "good00001.mp3", "good00002.mp3"})
        files += (files.empty() ? "path=" : "|path=") + (dir / "out/" + name) + ";size="
               + std::to_string(fs::file_size(dir / "out/" + name));
    EXPECT_EQ(events[1].at("files"), files);
    EXPECT_EQ(events[6].at("converted"), "1");
    EXPECT_EQ(events[6].at("failed"), "2");
    EXPECT_EQ(events[6].at("exit_status"), "1");

    const std::string reason = events[3].at("reason");
    EXPECT_FALSE(reason.empty());
    EXPECT_NE(ReadFile(dir / "report.txt").find("failed      bad.wav: " + reason), std::string::npos)
        << ReadFile(dir / "report.txt");
    EXPECT_NE(cli.err().find("brisquel-cli: " + (dir / "bad.wav") + ": " + reason + "\n"), std::string::npos)
        << cli.err();
    EXPECT_NE(cli.err().find(dir / "gone.wav" + ": no such file or directory"), std::string::npos) << cli.err();
    EXPECT_EQ(FilesIn(dir / "out"), (std::vector<std::string>{"good00000.mp3", "good00001.mp3", "good00002.mp3"}));
}

// --keep-tree: files of one name in different folders of a searched tree keep their folders
// below -o and never meet; the done event names every piece where it is, with its size. A
// file standing where a sub-folder must go fails that file alone, with the folder named.
TEST(Cli, KeepTreeKeepsSameNamedFilesApart)
{
    TempDir dir;
    for (const char* folder : {"in/week 1", "in/week 2", "in/blocked/deep"})
        fs::create_directories(dir / folder);
    for (const char* file : {"in/week 1/intro.wav", "in/week 2/intro.wav", "in/top.wav", "in/blocked/deep/x.wav"})
        MakeTone(dir / file, {.seconds = 3});
    fs::create_directories(dir / "out");
    ASSERT_TRUE(test::WriteFile(dir / "out/blocked", "a file"));
    Cli cli(dir, {"--json", "--keep-tree", "-j", "2", "-s", "2s", "-o", "out", "in/"}, dir.path());
    EXPECT_EQ(cli.wait(), 1) << cli.err();

    std::map<std::string, std::string> filesOf;
    std::istringstream lines(cli.out());
    for (std::string line; std::getline(lines, line);) {
        const auto object = ParseJsonLine(line);
        ASSERT_TRUE(object) << line;
        if (object->at("event") == "done")
            filesOf[object->at("file")] = object->at("files");
    }
    std::map<std::string, std::string> expected;
    for (const auto& [input, folder] : std::vector<std::pair<std::string, std::string>>{
             {"in/week 1/intro.wav", "out/week 1/"}, {"in/week 2/intro.wav", "out/week 2/"}, {"in/top.wav", "out/"}}) {
        const std::string stem = fs::path(input).stem().string();
        for (const std::string& piece : {stem + "00000.mp3", stem + "00001.mp3"})
            expected[input] += (expected[input].empty() ? "path=" : "|path=") + folder + piece + ";size="
                             + std::to_string(fs::file_size(dir / (folder + piece)));
    }
    EXPECT_EQ(filesOf, expected);
    EXPECT_EQ(FilesIn(dir / "out/week 1"), (std::vector<std::string>{"intro00000.mp3", "intro00001.mp3"}));
    EXPECT_EQ(FilesIn(dir / "out/week 2"), (std::vector<std::string>{"intro00000.mp3", "intro00001.mp3"}));
    EXPECT_NE(cli.err().find("in/blocked/deep/x.wav: out/blocked: not a directory"), std::string::npos) << cli.err();
}

// Names the converter would take for an option, standard input or a protocol reach it as
// files, in a FLAC input's probe, a conversion, a copy split and FLAC pieces written as
// outputs of their own alike.
class CliAwkwardNames : public testing::TestWithParam<std::vector<std::string>>
{
};

TEST_P(CliAwkwardNames, AreConvertedAsFiles)
{
    TempDir dir;
    // Two whole pieces each, far from the rule that joins a remainder under a second.
    for (const char* name : {"-x.mp3", "pipe:0.mp3", "-y.flac"})
        MakeTone(dir / name, {.seconds = 4});
    std::vector<std::string> args = GetParam();
    args.insert(args.end(), {"-s", "2s", "-o", "-loud", "--", "-x.mp3", "pipe:0.mp3", "-y.flac"});
    Cli cli(dir, args, dir.path());
    ASSERT_EQ(cli.wait(), 0) << cli.err();
    const std::string extension = GetParam().back() == "flac" ? ".flac" : ".mp3";
    EXPECT_EQ(FilesIn(dir / "-loud"),
              (std::vector<std::string>{"-x00000" + extension, "-x00001" + extension, "-y00000" + extension,
                                        "-y00001" + extension, "pipe:000000" + extension, "pipe:000001" + extension}));
}

INSTANTIATE_TEST_SUITE_P(Cli, CliAwkwardNames,
                         testing::Values(std::vector<std::string>{"-f", "mp3"}, std::vector<std::string>{"--copy"},
                                         std::vector<std::string>{"-f", "flac"}),
                         [](const testing::TestParamInfo<std::vector<std::string>>& info) {
                             return info.param.back() == "--copy" ? std::string("copy") : "convert_to_" + info.param.back();
                         });

TEST(Cli, JobsTwoConvertsFourFiles)
{
    TempDir dir;
    std::vector<std::string> args = {"-j", "2", "-q", "-s", "2s", "-o", dir / "out"};
    for (const char* name : {"a", "b", "c", "d"}) {
        MakeTone(dir / (std::string(name) + ".wav"), {.seconds = 3});
        args.push_back(dir / (std::string(name) + ".wav"));
    }
    Cli cli(dir, args);
    ASSERT_EQ(cli.wait(), 0) << cli.err();
    EXPECT_EQ(cli.out(), "");
    EXPECT_EQ(FilesIn(dir / "out"),
              (std::vector<std::string>{"a00000.mp3", "a00001.mp3", "b00000.mp3", "b00001.mp3", "c00000.mp3",
                                        "c00001.mp3", "d00000.mp3", "d00001.mp3"}));
}

// ---- Ctrl-C --------------------------------------------------------------------------------

struct InterruptCase
{
    const char* name;
    int interrupts;
};

void PrintTo(const InterruptCase& c, std::ostream* os)
{
    *os << c.name;
}

class CliInterrupt : public testing::TestWithParam<InterruptCase>
{
};

// A short file is converted, then the long one is interrupted once pieces of it are written:
// the first Ctrl-C stops as STOP does, a second one ends at once. Either way no converter of
// the run is left, nothing of the long file stays, and the run's folder is gone.
TEST_P(CliInterrupt, LeavesNoConverterAndNoPartialPieces)
{
    TempDir dir;
    MakeTone(dir / "short.wav", {.seconds = 2});
    ASSERT_TRUE(MakeTone(dir / "long.mp3", {.seconds = 900, .sampleRate = 8000}, {"-ac", "1", "-b:a", "8k"}));
    Cli cli(dir, {"-j", "1", "-s", "10s", "-o", dir / "out", "--report", dir / "report.txt", dir / "short.wav",
                  dir / "long.mp3"});
    ASSERT_TRUE(WaitFor([&] { return PieceBeingWritten(dir / "out", "long00001.mp3"); })) << cli.err();
    for (int i = 0; i < GetParam().interrupts; ++i)
        kill(cli.pid(), SIGINT);
    EXPECT_EQ(cli.wait(), 130) << cli.err();
    EXPECT_FALSE(IsProcessRunning(cli.converterName()));
    EXPECT_EQ(FilesIn(dir / "out"), std::vector<std::string>{"short00000.mp3"});
    EXPECT_EQ(cli.runFoldersLeft(), 0);
    if (GetParam().interrupts == 1) {
        EXPECT_NE(cli.out().find("stopped  [2/2] " + (dir / "long.mp3")), std::string::npos) << cli.out();
        EXPECT_NE(ReadFile(dir / "report.txt").find("stopped     long.mp3"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, CliInterrupt,
                         testing::Values(InterruptCase{"once_stops", 1}, InterruptCase{"twice_ends_at_once", 2}),
                         [](const testing::TestParamInfo<InterruptCase>& info) { return std::string(info.param.name); });

// ---- beside the window ---------------------------------------------------------------------

// The window's batch ends every conv.exe of the user before each file, and a run lasts while
// a process of its converter's name lives. Neither may touch the other: a window converter
// outlives a whole CLI run, and a window batch that runs during a CLI conversion leaves it be.
TEST(Cli, RunsBesideTheWindowWithoutEndingEachOthersConverters)
{
    TempDir dir;
    MakeTone(dir / "tone.wav", {.seconds = 3});
    MakeTone(dir / "long.mp3", {.seconds = 590, .sampleRate = 8000}, {"-ac", "1", "-b:a", "8k"});

    // The window's converter at work, as the process list shows it: named conv.exe.
    const std::string windowConverter = test::BinFolder() + "/data/conv.exe";
    const std::string marker = dir / "window.null";
    StartedProcess window({.program = windowConverter,
                           .arguments = {"-re", "-f", "lavfi", "-i", test::toneSource({.seconds = 600}), "-f", "null",
                                         marker},
                           .input = test::nullHandle(),
                           .output = test::nullHandle(),
                           .error = test::nullHandle()});
    ASSERT_TRUE(WaitFor([&] { return !test::ConverterProcessesOn(marker).empty(); }));
    {
        Cli cli(dir, {"-q", "-o", dir / "out1", dir / "tone.wav"});
        EXPECT_EQ(cli.wait(), 0) << cli.err();
        EXPECT_EQ(FilesIn(dir / "out1"), std::vector<std::string>{"tone00000.mp3"});
    }
    EXPECT_FALSE(window.waitEnded(std::chrono::milliseconds(0))) << "the CLI ended the window's converter";
    kill(window.pid(), SIGKILL);
    window.waitEnded(test::WaitBound);

    // A window batch (the driver with the window's defaults) while the CLI converts.
    Cli cli(dir, {"-q", "-s", "60s", "-o", dir / "out2", dir / "long.mp3"});
    ASSERT_TRUE(WaitFor([&] { return PieceBeingWritten(dir / "out2", "long00000.mp3"); })) << cli.err();
    ASSERT_TRUE(IsProcessRunning(cli.converterName()));
    test::FakeBatchHost host;
    host.queue = {dir / "tone.wav"};
    host.folder = dir / "out3";
    host.program = test::BinFolder();
    host.scratch = dir / "scratch";
    test::SleepPump pump;
    BatchDriver driver(host, host, pump, {});
    driver.StartConversion();
    driver.onStartTimerTick();
    EXPECT_EQ(FilesIn(dir / "out3"), std::vector<std::string>{"tone00000.mp3"});
    EXPECT_EQ(cli.wait(), 0) << cli.err();
    EXPECT_EQ(FilesIn(dir / "out2").size(), 10u);
}

// ---- two runs into one folder -------------------------------------------------------------

std::vector<pid_t> ProcessesNamed(const std::string& name)
{
    std::vector<pid_t> found;
    std::error_code ec;
    for (auto entry = fs::directory_iterator("/proc", ec); !ec && entry != fs::directory_iterator();
         entry.increment(ec)) {
        const std::string id = entry->path().filename().string();
        if (id.find_first_not_of("0123456789") == std::string::npos && ReadFile(entry->path() / "comm") == name + "\n")
            found.push_back(std::stoi(id));
    }
    return found;
}

// Two runs into one folder, each with an "a.wav": the first is held mid-file (its converter
// stopped once a piece of it is written) while the second runs whole. The second steps aside
// from the names the first holds, the folder shows no piece of the held file meanwhile, and
// both sets end complete and apart.
TEST(Cli, TwoRunsIntoOneFolderWriteApartAndShowOnlyWholePieces)
{
    TempDir dir;
    TempDir secondDir;
    fs::create_directories(dir / "in1");
    fs::create_directories(dir / "in2");
    MakeTone(dir / "in1/a.wav", {.seconds = 600});
    fs::copy_file(dir / "in1/a.wav", dir / "in2/a.wav");
    const std::string out = dir / "out";
    Cli first(dir, {"-q", "-s", "60s", "-o", out, dir / "in1/a.wav"});
    ASSERT_TRUE(WaitFor([&] { return !ProcessesNamed(first.converterName()).empty(); })) << first.err();
    // Stopped before it is looked at, so what is seen stays so.
    const auto hold = [&] {
        for (pid_t pid : ProcessesNamed(first.converterName()))
            kill(pid, SIGSTOP);
        if (PieceBeingWritten(out, "a00001.mp3"))
            return true;
        for (pid_t pid : ProcessesNamed(first.converterName()))
            kill(pid, SIGCONT);
        return false;
    };
    ASSERT_TRUE(WaitFor(hold)) << first.err();

    const auto visible = [&] {
        std::vector<std::string> names = FilesIn(out);
        std::erase_if(names, [](const std::string& name) { return name.starts_with("."); });
        return names;
    };
    EXPECT_EQ(visible(), std::vector<std::string>{});
    Cli second(secondDir, {"-q", "-s", "60s", "-o", out, dir / "in2/a.wav"});
    EXPECT_EQ(second.wait(), 0) << second.err();
    const std::vector<std::string> secondSet = visible();
    ASSERT_GE(secondSet.size(), 10u);

    for (pid_t pid : ProcessesNamed(first.converterName()))
        kill(pid, SIGCONT);
    EXPECT_EQ(first.wait(), 0) << first.err();
    std::vector<std::string> both = secondSet;
    for (const std::string& piece : secondSet) {
        ASSERT_TRUE(piece.starts_with("a (2)")) << piece;
        both.push_back("a" + piece.substr(5));
    }
    EXPECT_EQ(FilesIn(out), both) << "the hidden folders are gone";
    // The same input encoded the same way: each piece of the held run is its twin's bytes.
    for (const std::string& piece : secondSet)
        EXPECT_EQ(ReadFile(out + "/a" + piece.substr(5)), ReadFile(out + "/" + piece)) << piece;
}

} // namespace
} // namespace brisquel
