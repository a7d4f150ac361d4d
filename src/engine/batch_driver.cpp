#include "engine/batch_driver.h"

#include "engine/batch_listener.h"
#include "engine/batch_source.h"
#include "engine/batch_report.h"
#include "engine/command_lines.h"
#include "engine/conversion_judgement.h"
#include "engine/converter_output.h"
#include "engine/driver_reasons.h"
#include "engine/failure_report.h"
#include "engine/flac_renewal.h"
#include "engine/input_duration.h"
#include "engine/mp3_piece_header.h"
#include "engine/number_text.h"
#include "engine/output_folder.h"
#include "engine/output_tree.h"
#include "engine/run_failure.h"
#include "engine/segment_files.h"
#include "engine/short_conversion.h"
#include "engine/split_length.h"
#include "engine/start_check.h"
#include "engine/written_audio.h"
#include "text/core_text.h"
#include "input/file_kind.h"
#include "input/get_file.h"
#include "input/scratch_folder.h"
#include "process/cls_waitable_timer.h"
#include "process/event_pump.h"
#include "process/process_list.h"
#include "process/wake_set.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace brisquel {

namespace {

// SIGINT lets the converter close the output it is writing; one that has not ended this
// long after is killed.
constexpr std::chrono::milliseconds StopGrace{5000};

// One level only: a folder whose parent is missing is passed over, as is one that exists.
void MakeFolder(const std::string& path, mode_t mode)
{
    if (!path.empty())
        mkdir(path.c_str(), mode);
}

// The time a converter that is asked to stop (the program is ending) has to finish.
constexpr std::chrono::seconds AbandonKillAfter{2};

} // namespace

BatchDriver::Slot::Slot(BatchDriver& driver, int slotNumber)
    : number(slotNumber)
    , objDOS(driver.m_pump, [&driver](const std::string& text) { driver.showMessage(text); })
    , objDuration(driver.m_pump, [&driver](const std::string& text) { driver.showMessage(text); })
    , objSideRuns(driver.m_pump, [&driver](const std::string& text) { driver.showMessage(text); })
{
    for (DOSOutputs* runner : {&objDOS, &objDuration, &objSideRuns})
        runner->setSilenceLimit(driver.m_silenceLimit);
    objDOS.ReceiveOutputs = [&driver, this](const std::string& chunk) { driver.onConversionOutput(*this, chunk); };
    objDOS.CommandOver = [&driver, this] {
        runOver = true;
        endedBeforeStop = !driver.m_stopRequested;
    };
    objDuration.ReceiveOutputs = [&driver, this](const std::string& chunk) { driver.onProbeOutput(*this, chunk); };
    // Only to tell a run that ended from one that never started.
    objDuration.CommandOver = [this] { runOver = true; };
    objSideRuns.CommandOver = [this] { runOver = true; };
}

bool BatchDriver::RunAwaiter::await_ready()
{
    if (!driver.m_runsInline)
        return false;
    over = driver.run(slot, runner, commandLine);
    return true;
}

bool BatchDriver::RunAwaiter::await_suspend(std::coroutine_handle<> waiting)
{
    if (!driver.startRun(slot, runner, commandLine))
        return false;
    suspended = true;
    slot.waiting = waiting;
    return true;
}

BatchDriver::BatchDriver(BatchSource& source, BatchListener& listener, EventPump& pump,
                         DOSOutputs::MessageSink messages, std::chrono::milliseconds silenceLimit,
                         BatchProgress::Clock clock)
    : m_source(source)
    , m_listeners{&listener}
    , m_pump(pump)
    , m_silenceLimit(silenceLimit)
    , m_messages(std::move(messages))
    , m_progress(clock ? std::move(clock) : BatchProgress::Clock([] { return std::chrono::steady_clock::now(); }))
{
    m_slots.push_back(std::make_unique<Slot>(*this, 0));
}

void BatchDriver::StartConversion()
{
    if (const auto refusal = CheckBatchStart(m_source)) {
        tell([&](BatchListener& listener) { listener.showMessage(MessageIcon::Warning, refusal->title, refusal->text, {}); });
        return;
    }
    m_batchActive = true;
    m_stopRequested = false;
    tell([](BatchListener& listener) { listener.batchAccepted(); });
}

void BatchDriver::requestStop()
{
    if (!m_batchActive || m_finishing || m_stopRequested)
        return;
    m_stopRequested = true;
    // The box's owner is still waiting on it; the runs end once it is closed.
    if (m_messageDepth == 0)
        endEveryRun();
}

void BatchDriver::endCurrentRun(Slot& slot)
{
    if (!slot.active || slot.runEnded)
        return;
    slot.runEnded = true;
    slot.active->endRun(SIGINT, StopGrace);
}

void BatchDriver::endEveryRun()
{
    for (const auto& slot : m_slots)
        endCurrentRun(*slot);
}

void BatchDriver::showMessage(const std::string& text)
{
    ++m_messageDepth;
    if (m_messages)
        m_messages(text);
    --m_messageDepth;
    if (m_stopRequested && m_messageDepth == 0)
        endEveryRun();
}

void BatchDriver::onStartTimerTick()
{
    // A tick that arrives while a batch runs (the timer re-armed from inside it) must not
    // start a second batch inside the first.
    if (m_running)
        return;
    const int atOnce = std::max(1, m_source.conversionsAtOnce());
    tell([atOnce](BatchListener& listener) { listener.batchStarted(atOnce); });
    m_pump.processPending();
    m_running = true;
    m_abandoned = false;
    try {
        RunBatch(atOnce);
    } catch (...) {
        // The window must not stay locked behind a batch that is no longer running.
        m_running = false;
        dropRuns();
        stopBatch();
        m_names.endBatch();
        m_batchActive = false;
        throw;
    }
    // An abandoned batch leaves nothing half written either.
    m_names.endBatch();
    m_running = false;
    m_batchActive = false;
}

void BatchDriver::abandonBatch()
{
    m_abandoned = true;
    for (const auto& slot : m_slots) {
        if (slot->active)
            slot->active->endRun(SIGTERM, AbandonKillAfter);
    }
}

// Each slot has its own, so that first passes at once never share one.
std::string BatchDriver::scratchWav(const Slot& slot) const
{
    const std::string name = slot.number == 0 ? "tmp.wav" : "tmp" + std::to_string(slot.number + 1) + ".wav";
    return m_source.scratchFolder() + PathSeparator + name;
}

bool BatchDriver::run(Slot& slot, DOSOutputs& runner, const std::string& commandLine)
{
    WatchedImageName = m_source.converterName();
    slot.runOver = false;
    slot.runEnded = false;
    // A stop that came between two runs starts no further one.
    if (m_stopRequested)
        return false;
    runner.setCommandLine(commandLine);
    slot.active = &runner;
    // Whatever ends the run, it is no longer the one to end.
    struct Inactive
    {
        DOSOutputs*& active;
        ~Inactive() { active = nullptr; }
    } inactive{slot.active};
    runner.ExecuteCommand();
    return slot.runOver;
}

bool BatchDriver::startRun(Slot& slot, DOSOutputs& runner, const std::string& commandLine)
{
    slot.runOver = false;
    slot.runEnded = false;
    if (m_stopRequested || m_abandoned)
        return false;
    runner.setCommandLine(commandLine);
    if (!runner.start())
        return false;
    slot.active = &runner;
    return true;
}

void BatchDriver::dropRuns()
{
    for (const auto& slot : m_slots) {
        if (DOSOutputs* runner = std::exchange(slot->active, nullptr); runner && runner->isRunning()) {
            runner->endRun(SIGKILL, std::chrono::milliseconds(0));
            while (runner->pollOnce())
                usleep(10'000);
        }
        slot->waiting = {};
        slot->task = {};
        slot->busy = false;
    }
}

int BatchDriver::busySlots() const
{
    return static_cast<int>(std::count_if(m_slots.begin(), m_slots.end(), [](const auto& slot) { return slot->busy; }));
}

BatchFile BatchDriver::fileOf(const Slot& slot) const
{
    return {slot.number, rowOf(slot), slot.source};
}

int BatchDriver::rowOf(const Slot& slot) const
{
    const auto row = std::find(m_rows.begin(), m_rows.end(), &slot);
    return row == m_rows.end() ? -1 : static_cast<int>(row - m_rows.begin());
}

void BatchDriver::RunBatch(int atOnce)
{
    m_splitSeconds = 0;
    m_names.endBatch();
    m_filesDone = 0;
    m_finishing = false;
    m_sizes.clear();
    m_rows.clear();
    m_outcome = {};
    m_outcome.started = std::chrono::system_clock::now();
    m_outcome.settings = currentSettings();
    m_outcome.planOnly = m_source.splitMode().planOnly;
    m_progress.begin();
    if (!m_outcome.planOnly)
        MakeFolder(m_source.outputFolderText(), 0777);
    // The per-user cache folder above it need not exist yet.
    CreateScratchFolder(m_source.scratchFolder());

    m_runsInline = atOnce == 1;
    runFiles(atOnce);
    m_runsInline = true;
}

// Files start from the front of the list into free slots, the rows of files begun leading
// it; one that ends without a result starts no further file. With runs waiting inline, a
// file's steps are over before the next one starts.
void BatchDriver::runFiles(int atOnce)
{
    while (static_cast<int>(m_slots.size()) < atOnce)
        m_slots.push_back(std::make_unique<Slot>(*this, static_cast<int>(m_slots.size())));
    // Leftovers of an earlier run of the program; ended once, as each run then ends only
    // its own child.
    if (!m_runsInline)
        endStrayConverters();

    clsWaitableTimer timer(m_pump);
    WakeSet wakeSet;
    bool startMore = true;
    const auto mayStart = [&] {
        return startMore && !m_stopRequested && !m_abandoned
            && static_cast<int>(m_rows.size()) < m_source.queueCount();
    };
    for (;;) {
        for (int i = 0; i < atOnce && mayStart(); ++i) {
            Slot& slot = *m_slots[static_cast<std::size_t>(i)];
            if (slot.busy)
                continue;
            const int row = static_cast<int>(m_rows.size());
            m_rows.push_back(&slot);
            slot.busy = true;
            slot.task = convertFile(slot, row);
            if (slot.task.done())
                startMore = fileEnded(slot) && startMore;
        }
        if (busySlots() == 0) {
            if (mayStart())
                continue;
            break;
        }

        for (const auto& each : m_slots) {
            Slot& slot = *each;
            if (!slot.active || slot.active->pollOnce())
                continue;
            slot.active = nullptr;
            std::exchange(slot.waiting, {}).resume();
            if (slot.task.done())
                startMore = fileEnded(slot) && startMore;
        }
        m_pump.processPending();

        // The wait ends as soon as any run has something to take; short pauses still, where
        // the system lets it watch one run only.
        int pause = 20;
        std::vector<int> wakes;
        for (const auto& slot : m_slots) {
            if (!slot->active)
                continue;
            pause = std::min(pause, slot->active->pauseBeforePoll());
            wakes.push_back(slot->active->wakeDescriptor());
        }
        if (busySlots() > 0)
            timer.Wait(pause, wakeSet.watch(wakes));
    }
    for (const auto& slot : m_slots) {
        unlink(scratchWav(*slot).c_str());
        slot->TotalSeconds = 0;
    }
    // The program is ending. A file given up while runs wait inline still counts as stopped.
    if (m_abandoned && !(m_runsInline && !m_rows.empty()))
        return;
    // A stop that came after the last file began still keeps what is left queued.
    if (!m_rows.empty() || (m_stopRequested && m_source.queueCount() > 0))
        stopBatch();
    else
        finishBatch();
}

bool BatchDriver::fileEnded(Slot& slot)
{
    auto& promise = slot.task.handle.promise();
    const FileEnd end = promise.end;
    if (promise.error) {
        std::exception_ptr error = promise.error;
        std::rethrow_exception(error);
    }
    slot.task = {};
    slot.busy = false;
    switch (end) {
    case FileEnd::Stopped:
        slot.endResult = FileResult::Stopped;
        slot.endReason.clear();
        m_progress.dropFile(slot.number);
        break;
    case FileEnd::NotStarted:
        slot.endResult = FileResult::NotStarted;
        slot.endReason = CoreText("BatchDriver", NotStartedReason);
        m_progress.dropFile(slot.number);
        break;
    case FileEnd::Next:
    case FileEnd::Abandoned:
        return end == FileEnd::Next;
    }
    tell([file = fileOf(slot)](BatchListener& listener) { listener.fileHeld(file); });
    return false;
}

// Another program's converters are not ours to end: only a host that owns the name clears
// what an earlier run of it left, and only those started from its own program folder.
void BatchDriver::endStrayConverters()
{
    if (m_source.endsStrayConverters())
        KillProcessByName(m_source.converterName(), ConverterPath(m_source.programFolder(), m_source.converterName()));
}

void BatchDriver::finishFile(Slot& slot)
{
    if (const int row = rowOf(slot); row >= 0) {
        m_rows.erase(m_rows.begin() + row);
        if (row < m_source.queueCount())
            m_source.removeQueueEntry(row);
    }
    unlink(scratchWav(slot).c_str());
    slot.TotalSeconds = 0;
}

} // namespace brisquel
