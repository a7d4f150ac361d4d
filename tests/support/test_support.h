#pragma once

#include "process/event_pump.h"

#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace brisquel::test {

// A fresh folder below the system's temporary folder, removed with its content at the end.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// The folder of the test executables; its data/conv.exe links to the real converter.
std::string BinFolder();

// The scripted converter built from tests/support.
std::string FakeConverterPath();

// Makes `folder`/data/conv.exe, a link to the scripted converter, and returns `folder`: a
// program folder whose converter is the fake.
std::string MakeFakeProgramFolder(const std::string& folder);

// Looks at `state` until it holds (true) or `bound` has passed (false), running `pause`
// between looks: a short sleep by default; a window test passes one that handles Qt's events.
// A test waits for a state, never for a time: the bound, generous as the machine is shared,
// only turns a hang into a failure.
constexpr std::chrono::milliseconds WaitBound = std::chrono::seconds(120);
bool WaitFor(const std::function<bool()>& state, std::chrono::milliseconds bound = WaitBound,
             const std::function<void()>& pause = {});

// Runs the real converter under its own name, not as conv.exe, so that ending stray conv.exe
// processes (a batch does it for every file, here or in a test running beside this one)
// cannot cut it short; returns what it printed. Fixtures are made and measured this way.
std::string RunConverter(const std::vector<std::string>& arguments);

// A file decoded in full by the real converter: what it complained of (nothing for a file
// that plays cleanly) and how long it plays, counted in samples at 8000 Hz mono (-1 when
// nothing came out). `inputOptions` go before the input ("-ss", "5"). `scratch`: a folder
// for the decoded samples.
struct Decoding
{
    std::string errors;
    double seconds = -1;
};
Decoding DecodeFile(const std::string& path, const std::string& scratch, const std::vector<std::string>& inputOptions = {});

// A tone of the generator: `seconds` of a sine at `frequency` Hz, made at `sampleRate` (the
// generator's own rate when 0).
struct Tone
{
    double seconds = 1;
    int frequency = 440;
    int sampleRate = 0;
};
// The converter's description of `tone`, for its "-f lavfi -i".
std::string toneSource(const Tone& tone);
// What the converter's generator `source` (a tone, noise) gives, written to `path` by the
// real converter with `encoding` (filters, rate, channels, encoder, tags); expects the file
// and returns whether it was made.
bool makeSound(const std::string& path, const std::string& source, const std::vector<std::string>& encoding = {});
bool MakeTone(const std::string& path, const Tone& tone, const std::vector<std::string>& encoding = {});

// The processes named conv.exe (or `name`) whose command line holds `text`: a test's own
// converter runs, told apart from those of tests running beside it.
std::vector<int> ConverterProcessesOn(const std::string& text, const std::string& name = "conv.exe");

// Writes a whole file; returns false when it cannot.
bool WriteFile(const std::string& path, const std::string& bytes);
// Reads a whole file; empty when it cannot.
std::string ReadFile(const std::string& path);

// Local time as UTC gives it, so that a text with times in it is the same on every machine.
std::tm UtcTime(std::time_t time);

// An EventPump without a window. It counts what it is asked, runs the optional action so
// that a test can act (a click, a drop) from inside a running operation, and sleeps through
// its waits, ending one early once the descriptor it watches is readable.
class SleepPump : public EventPump
{
public:
    void processPending() override;
    void Wait(int ms) override;
    void waitOrReadable(int ms, int fd) override;

    std::function<void()> onPending;
    int pendingCalls = 0;
    std::vector<int> waits;        // the pauses asked for, in order
    std::vector<bool> cutShort;    // for each, whether its descriptor ended it early
    const char* failure = nullptr; // when set, every wait throws it
    bool actsInWaits = true;       // the action runs at the start of a wait too
    bool sleeps = true;            // false: a wait returns at once
    bool watchesDescriptors = true; // false: a wait for a descriptor is a plain wait
};

} // namespace brisquel::test
