// The batch driver's split plan step: the runs that find a file's pauses, and the plan
// that places its cuts in every mode but the clock's.
#include "engine/batch_driver.h"

#include "engine/batch_listener.h"
#include "engine/batch_source.h"
#include "engine/converter_output.h"
#include "engine/driver_reasons.h"
#include "engine/progress.h"
#include "engine/run_failure.h"
#include "text/core_text.h"

namespace brisquel {

// Marks the file as finding pauses and hooks the side-run output, so each chunk that yields a
// position reports its fraction of TotalSeconds and a speed; pauseRunEnded unhooks it after every
// run, so this must come before each pause run.
void BatchDriver::showFindingPauses(Slot& slot)
{
    tell([file = fileOf(slot)](BatchListener& listener) {
        listener.fileProgressed(file, {FilePhase::FindingPauses, {}, {}});
    });
    slot.objSideRuns.ReceiveOutputs = [this, &slot](const std::string& chunk) {
        const auto fraction = ConversionFraction(chunk, slot.TotalSeconds, false, 0);
        if (!fraction)
            return;
        const std::optional<double> speed = SpeedFromChunk(chunk);
        tell([&, file = fileOf(slot)](BatchListener& listener) {
            listener.fileProgressed(file, {FilePhase::FindingPauses, fraction, speed});
        });
    };
}

// The checks run in a fixed order: abandoned, then stopped, then not started, then silent. Each of
// these four cases releases the name claim, and only the silent case records a failed file. No
// value means the run ended and its output can be read.
std::optional<BatchDriver::FileEnd> BatchDriver::runEnded(Slot& slot, const std::string& source, bool started,
                                                          const DOSOutputs* last)
{
    // last is null when the header stood in for the probe, and then no run can have gone silent.
    const bool silent = last && last->stoppedResponding();
    if (m_abandoned || m_stopRequested || !started || silent)
        m_names.release(slot.claim);
    if (m_abandoned)
        return FileEnd::Abandoned;
    if (m_stopRequested)
        return FileEnd::Stopped;
    if (!started)
        return FileEnd::NotStarted;
    if (silent) {
        failFile(slot, source, CoreText("BatchDriver", SilentReason));
        return FileEnd::Next;
    }
    return std::nullopt;
}

std::optional<BatchDriver::FileEnd> BatchDriver::pauseRunEnded(Slot& slot, const std::string& source,
                                                               const std::string& input, bool ran)
{
    // Unhooked first, so later side runs report no pause progress.
    slot.objSideRuns.ReceiveOutputs = nullptr;
    if (const auto end = runEnded(slot, source, ran, &slot.objSideRuns))
        return end;
    // The conversion would fail alike: the converter's own reason is the file's.
    if (slot.objSideRuns.exitCode() != 0) {
        m_names.release(slot.claim);
        failFile(slot, source, FailedRunReason({slot.objSideRuns.Outputs(), slot.objSideRuns.exitCode(), false, {}, input}));
        return FileEnd::Next;
    }
    return std::nullopt;
}

std::optional<BatchDriver::FileEnd> BatchDriver::applyPlan(Slot& slot, const std::string& source,
                                                           ConversionSettings& settings, const SplitMode& mode,
                                                           const std::vector<Pause>& pauses)
{
    // Cleared first so that no plan from an earlier file carries over; the clock mode without
    // planOnly lets the converter cut and needs no plan.
    slot.plan = {};
    if (mode.kind == SplitKind::Every && !mode.planOnly)
        return std::nullopt;
    if (!settings.durationSeconds) {
        m_names.release(slot.claim);
        failFile(slot, source, CoreText("BatchDriver", "the length is unknown, so the pieces cannot be planned"));
        return FileEnd::Next;
    }
    // This is the same tail as skipExisting's estimate; splitting by copy allows extra slack at
    // the end.
    const double tail = MinTailSeconds + (m_source.splitByCopy() ? CopyTailSlack : 0);
    slot.plan = PlanSplit(*settings.durationSeconds, settings.splitSeconds, mode, pauses, tail);
    if (mode.kind != SplitKind::Every)
        settings.cuts = slot.plan.cuts;
    if (!mode.planOnly)
        return std::nullopt;
    m_names.release(slot.claim);
    // With planOnly nothing is converted: the file counts as converted with its plan and note, but
    // with no piece names.
    FileOutcome file{source, FileResult::Converted, {}, {}};
    file.plan = slot.plan;
    file.note = slot.planNote;
    fileJudged(slot, std::move(file));
    finishFile(slot);
    return FileEnd::Next;
}

} // namespace brisquel
