// The asynchronous run's event contract with the scripted converter: chunks in reading
// order, one final event per start (also when the start fails), and the end when the own
// child has ended and its pipe is drained, whatever else runs under its name.
#include "process/process_run.h"

#include "process_test_helpers.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <poll.h>
#include <unistd.h>

namespace brisquel {
namespace {

// Each test gets a fresh temporary folder, a link to the scripted converter under a name private
// to this process, and a run whose handlers log every event.
class ProcessRunTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Starting the converter through this link gives the child the private name rather than
        // the converter's own file name.
        std::filesystem::create_symlink(test::FakeConverterPath(), conv);
        // Both handlers append to the shared `events` log, so tests can check that chunks come
        // before the final event, not only what they hold.
        run.onChunk = [this](const std::string& chunk) {
            chunks.push_back(chunk);
            events.push_back("chunk");
        };
        run.onFinal = [this](const RunEnd& end) {
            ends.push_back(end);
            events.push_back("final");
        };
    }

    std::vector<std::string> script(std::vector<std::string> actions) const
    {
        // For example {"exit", "0"} becomes {conv, "--script", "exit", "0"}, which the scripted
        // converter reads as actions.
        actions.insert(actions.begin(), {conv, "--script"});
        return actions;
    }

    // Passes until the run is over, sleeping on its descriptor between them as an owner
    // would; the bound only keeps a broken run from hanging the suite.
    void drive()
    {
        // poll() returns true once the run is over; at most 100000 passes, each waiting up to 100
        // ms.
        for (int pass = 0; pass < 100000 && !run.poll(); ++pass) {
            pollfd wake{run.wakeDescriptor(), POLLIN, 0};
            // With no wake descriptor (negative), a 1 ms sleep keeps the loop from spinning.
            if (wake.fd >= 0)
                ::poll(&wake, 1, 100);
            else
                usleep(1000);
        }
        // An ASSERT here only returns from drive(); the calling test goes on.
        ASSERT_FALSE(run.isRunning());
    }

    std::string joined() const
    {
        std::string all;
        for (const std::string& chunk : chunks)
            all += chunk;
        return all;
    }

    test::TempDir dir;
    std::string name = test::PrivateImageName();
    std::string conv = dir / name;
    ProcessRun run;
    std::vector<std::string> chunks;
    std::vector<RunEnd> ends;
    std::vector<std::string> events;
};

// One scripted run: the converter actions, the text the joined chunks must equal, and the exit
// code the final event must carry.
struct OutputCase
{
    const char* name;
    std::vector<std::string> actions;
    std::string expected;
    int exitCode;
};

// Prints only the name, so failing cases are labelled by it.
void PrintTo(const OutputCase& c, std::ostream* out) { *out << c.name; }

class ProcessRunOutput : public ProcessRunTest, public testing::WithParamInterface<OutputCase> {};

TEST_P(ProcessRunOutput, ArrivesInOrderBeforeOneFinalEvent)
{
    const OutputCase& c = GetParam();
    ASSERT_TRUE(run.start(script(c.actions)));
    // On a successful start, events are raised from poll(), not from start().
    EXPECT_TRUE(events.empty()) << "nothing is raised before the first pass";
    drive();

    EXPECT_EQ(joined(), c.expected);
    for (const std::string& chunk : chunks) {
        EXPECT_FALSE(chunk.empty());
        EXPECT_LE(chunk.size(), ProcessRun::ChunkSize);
    }
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(events.back(), "final");
    EXPECT_EQ(ends[0].start, RunEnd::Start::Started);
    EXPECT_EQ(ends[0].exitCode, c.exitCode);
    EXPECT_FALSE(ends[0].endedBySignal);

    // Over is over: further passes and a late finish raise nothing.
    EXPECT_TRUE(run.poll());
    run.finish();
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(events.back(), "final");
}

// BothStreamsOnOnePipe expects "A", "B" and "C" in the order written, whichever stream each used.
// BeyondThePipeSize writes 70000 bytes, more than a default Linux pipe buffer of 65536, so the
// child can only finish if the run reads while it runs. WordsAfterAPause checks that output after
// a 200 ms silence is still collected.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ProcessRunOutput,
    testing::Values(OutputCase{"Silent", {"exit", "0"}, "", 0},
                    OutputCase{"BothStreamsOnOnePipe", {"out", "A", "err", "B", "out", "C", "exit", "3"}, "ABC", 3},
                    OutputCase{"BeyondThePipeSize",
                               {"out", "head:", "bytes", "70000", "y", "out", ":tail"},
                               "head:" + std::string(70000, 'y') + ":tail", 0},
                    OutputCase{"WordsAfterAPause", {"out", "first ", "sleep", "200", "out", "second"}, "first second", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProcessRunTest, TheLastWordsOfAQuickChildAreNeverLost)
{
    // Twenty starts on the same run object, because a child that writes and exits at once races
    // its end against the draining of its pipe.
    for (int i = 0; i < 20; ++i) {
        chunks.clear();
        ends.clear();
        ASSERT_TRUE(run.start(script({"out", "last words " + std::to_string(i)})));
        drive();
        EXPECT_EQ(joined(), "last words " + std::to_string(i));
        EXPECT_EQ(ends.size(), 1u);
    }
}

TEST_F(ProcessRunTest, AStartFailureRaisesTheFinalEventFromStartOnly)
{
    // A missing program and an empty argument list both fail in start(), which raises the final
    // event itself with NotStarted; later poll() and finish() add nothing.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{dir / "missing", "-i", "x"}, std::vector<std::string>{}}) {
        events.clear();
        ends.clear();
        EXPECT_FALSE(run.start(arguments));
        ASSERT_EQ(events, std::vector<std::string>{"final"});
        EXPECT_EQ(ends[0].start, RunEnd::Start::NotStarted);
        EXPECT_FALSE(run.isRunning());
        EXPECT_TRUE(run.poll());
        run.finish();
        EXPECT_EQ(events.size(), 1u);
    }
}

// Unlike a run that goes by image name, this one does not wait for a namesake.
TEST_F(ProcessRunTest, EndsWithItsOwnChildWhateverElseRunsUnderItsName)
{
    // A second process under the same private name sleeps 60 s; the run must end with its own
    // child and leave this one running.
    test::StartedProcess other(test::namedStart(dir.path(), "other", conv, {"--script", "sleep", "60000"}));
    ASSERT_TRUE(run.start(script({"out", "done"})));
    drive();
    EXPECT_EQ(joined(), "done");
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_FALSE(other.hasExited());
}

TEST_F(ProcessRunTest, ASignalReachesTheOwnChildAndTheRunEndsAsUsual)
{
    ASSERT_TRUE(run.start(script({"out", "started", "sleep", "60000"})));
    EXPECT_TRUE(run.signal(SIGKILL));
    drive();
    ASSERT_EQ(ends.size(), 1u);
    // A killed child reports endedBySignal with exitCode -1.
    EXPECT_TRUE(ends[0].endedBySignal);
    EXPECT_EQ(ends[0].exitCode, -1);
    EXPECT_FALSE(run.signal(SIGKILL)) << "an ended run signals nothing";
}

TEST_F(ProcessRunTest, EveryRunClosesWhatItOpened)
{
    // Counted before start, so any descriptor the run leaves open after ending shows as a
    // difference.
    const int before = test::OpenDescriptorCount();
    ASSERT_TRUE(run.start(script({"out", "x"})));
    drive();
    EXPECT_EQ(test::OpenDescriptorCount(), before);
}

} // namespace
} // namespace brisquel
