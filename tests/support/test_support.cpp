/*
 * Test helpers: a temporary folder that removes itself, polling until a condition holds, running
 * the real converter as a child process with its output and error sharing one pipe, making tone
 * fixtures and measuring how long a file decodes to, finding converter processes through /proc,
 * whole-file reads and writes, and SleepPump, which records the waits it is asked for.
 * RunConverter starts the converter through StartedProcess, reads the pipe to end of file, then
 * waits for the exit. makeSound, MakeTone and DecodeFile only build argument lists and go through
 * it. Every call to a SleepPump wait adds one entry to both `waits` and `cutShort`, so the two
 * vectors stay the same length.
 */
#include "test_support.h"

#include "started_process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace brisquel::test {

TempDir::TempDir()
{
    // mkdtemp replaces the trailing XXXXXX in the buffer itself, so the string must be writable
    // and end in exactly those six letters; on success it holds the path of the folder just made.
    std::string pattern = (fs::temp_directory_path() / "brisquel-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
}

TempDir::~TempDir()
{
    // Every filesystem call here takes the error_code overload, so the destructor never throws;
    // the loop ends once an increment leaves an error in ec.
    std::error_code ec;
    // Tests make read-only files and folders; give the owner rights back before removing.
    for (auto it = fs::recursive_directory_iterator(m_path, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // fs::permissions follows symbolic links, so a link is skipped to keep a test's link from
        // changing the rights of its target outside the folder.
        if (!it->is_symlink())
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    // The iterator visits only what lies below m_path, so the root folder gets its owner rights
    // back separately.
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_path, ec);
}

std::string BinFolder()
{
    return BRISQUEL_TEST_BIN_DIR;
}

std::string FakeConverterPath()
{
    return BRISQUEL_FAKE_CONV;
}

std::string MakeFakeProgramFolder(const std::string& folder)
{
    fs::create_directories(folder + "/data");
    std::error_code ec;
    // create_symlink throws when the name already exists; removing it first, with ec so that a
    // missing link is no error, lets the same folder be set up again.
    fs::remove(folder + "/data/conv.exe", ec);
    fs::create_symlink(FakeConverterPath(), folder + "/data/conv.exe");
    return folder;
}

bool WaitFor(const std::function<bool()>& state, std::chrono::milliseconds bound, const std::function<void()>& pause)
{
    const auto end = std::chrono::steady_clock::now() + bound;
    while (!state()) {
        // The state is looked at before the clock, so a state that holds returns true even after
        // the bound, and at least one look is always made.
        if (std::chrono::steady_clock::now() > end)
            return false;
        if (pause)
            pause();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::string RunConverter(const std::vector<std::string>& arguments)
{
    // O_CLOEXEC keeps both ends out of programs exec'd later; the converter gets the write end
    // only through its output and error handles.
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return {};
    std::string outputs;
    try {
        StartedProcess converter({.program = fs::canonical(BinFolder() + "/data/conv.exe").string(),
                                  .arguments = arguments,
                                  .input = nullHandle(),
                                  .output = {.descriptor = ends[1]},
                                  .error = {.descriptor = ends[1]}});
        // This process must drop its own write end, or read below would never see end of file
        // while a writer is still open.
        close(ends[1]);
        ends[1] = -1;
        char buffer[4096];
        // read returns 0 only once every writer has closed; a negative return other than EINTR
        // stops the reading with what has been gathered.
        for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) != 0;) {
            if (n > 0)
                outputs.append(buffer, static_cast<std::size_t>(n));
            else if (errno != EINTR)
                break;
        }
        // Waiting comes after draining, so a full pipe cannot block the converter; the result is
        // not used, as the object's end ends and reaps the process anyway.
        converter.waitEnded(WaitBound);
    } catch (const std::runtime_error&) {
    }
    // The write end is still open here only when the start threw before it was closed.
    if (ends[1] >= 0)
        close(ends[1]);
    close(ends[0]);
    return outputs;
}

std::string toneSource(const Tone& tone)
{
    std::ostringstream source;
    // For example, Tone{1, 440, 0} gives "sine=frequency=440:duration=1"; a rate of 0 leaves the
    // generator's own.
    source << "sine=frequency=" << tone.frequency << ":duration=" << tone.seconds;
    if (tone.sampleRate > 0)
        source << ":sample_rate=" << tone.sampleRate;
    return source.str();
}

bool MakeTone(const std::string& path, const Tone& tone, const std::vector<std::string>& encoding)
{
    return makeSound(path, toneSource(tone), encoding);
}

bool makeSound(const std::string& path, const std::string& source, const std::vector<std::string>& encoding)
{
    // "-v error" keeps the converter's output to its complaints, which become the failure message
    // below.
    std::vector<std::string> arguments{"-v", "error", "-f", "lavfi", "-i", source};
    arguments.insert(arguments.end(), encoding.begin(), encoding.end());
    arguments.insert(arguments.end(), {"-y", path});
    const std::string complaints = RunConverter(arguments);
    // Success is judged by whether the file exists, not by the converter's exit status.
    const bool made = fs::exists(path);
    EXPECT_TRUE(made) << path << ": " << complaints;
    return made;
}

Decoding DecodeFile(const std::string& path, const std::string& scratch, const std::vector<std::string>& inputOptions)
{
    const std::string raw = scratch + "/decoded.raw";
    std::vector<std::string> arguments{"-v", "error"};
    arguments.insert(arguments.end(), inputOptions.begin(), inputOptions.end());
    // The output is raw 16-bit mono at 8000 Hz, 16000 bytes a second: a 40000-byte result gives
    // 2.5 s. When no raw file appears, seconds stays -1.
    arguments.insert(arguments.end(), {"-i", path, "-vn", "-ac", "1", "-ar", "8000", "-f", "s16le", "-y", raw});
    Decoding decoding;
    decoding.errors = RunConverter(arguments);
    std::error_code error;
    if (const auto size = fs::file_size(raw, error); !error)
        decoding.seconds = static_cast<double>(size) / 16000;
    // The raw file goes so that the next decode into the same scratch folder starts from nothing.
    fs::remove(raw, error);
    return decoding;
}

std::vector<int> ConverterProcessesOn(const std::string& text, const std::string& processName)
{
    std::vector<int> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        // Only entries named in digits alone are processes; the name becomes the id pushed below.
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // comm ends in a newline, hence the added "\n". A process that ends during the scan reads
        // as empty and does not match.
        if (ReadFile(entry.path() / "comm") == processName + "\n"
            && ReadFile(entry.path() / "cmdline").find(text) != std::string::npos)
            found.push_back(std::stoi(name));
    }
    return found;
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // flush returns the stream, whose state also reports a file that could not be opened.
    return static_cast<bool>(out.flush());
}

std::tm UtcTime(std::time_t time)
{
    std::tm result{};
    gmtime_r(&time, &result);
    return result;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // An unopened stream leaves the result empty.
    text << in.rdbuf();
    return text.str();
}

void SleepPump::processPending()
{
    ++pendingCalls;
    if (onPending)
        onPending();
}

void SleepPump::Wait(int ms)
{
    // Both vectors grow before the failure check, so a failing wait is still recorded, with false.
    waits.push_back(ms);
    cutShort.push_back(false);
    if (failure)
        throw std::runtime_error(failure);
    if (actsInWaits && onPending)
        onPending();
    if (sleeps)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms > 0 ? ms : 0));
}

void SleepPump::waitOrReadable(int ms, int fd)
{
    // Without watching, without sleeping, or with a failure set, the wait is a plain Wait, whose
    // cutShort entry is false.
    if (!watchesDescriptors || !sleeps || failure) {
        Wait(ms);
        return;
    }
    waits.push_back(ms);
    if (actsInWaits && onPending)
        onPending();
    pollfd watched{fd, POLLIN, 0};
    // poll returns more than 0 when fd has an event before ms pass, and that is what counts as cut
    // short; 0 means the pause ran out.
    cutShort.push_back(poll(&watched, 1, ms > 0 ? ms : 0) > 0);
}

} // namespace brisquel::test
