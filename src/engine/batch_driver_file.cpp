// The batch driver's recipe for one file: the checks before the converter sees it, the
// runs of the first pass, the probe and the conversion, and the judgement of their result.
#include "engine/batch_driver.h"

#include "engine/batch_host.h"
#include "engine/command_lines.h"
#include "engine/conversion_judgement.h"
#include "engine/converter_output.h"
#include "engine/flac_renewal.h"
#include "engine/input_duration.h"
#include "engine/mp3_piece_header.h"
#include "engine/number_text.h"
#include "engine/output_folder.h"
#include "engine/output_tree.h"
#include "engine/pause_finding.h"
#include "engine/short_conversion.h"
#include "engine/split_length.h"
#include "engine/written_audio.h"
#include "input/file_kind.h"
#include "input/get_file.h"
#include "text/core_text.h"
#include "process/event_pump.h"

#include <algorithm>
#include <unistd.h>

namespace brisquel {

namespace {

constexpr const char* NotRegularReason = CORE_TEXT_NOOP("BatchDriver", "not a regular file");
constexpr const char* PartialRemoved = CORE_TEXT_NOOP("BatchDriver", " (partial output removed)");

} // namespace

BatchDriver::FileTask BatchDriver::convertFile(Slot& slot, int row)
{
    const std::string input = m_host.queuePath(row);
    const std::string source = m_host.queueSourcePath(row);
    m_splitSeconds = SplitLength(m_host.splitText(), m_host.unitIndex(), m_splitSeconds);
    const std::string subfolder = m_host.queueOutputSubfolder(row);
    const std::string outputFolder = FileOutputFolder(OutputFolder(m_host.outputFolderText()), subfolder);
    if (!anyConverting()) {
        m_host.setProgressCaption(CoreText("BatchDriver", "Preparing Files..."));
        m_host.setAnimationTimer(true);
    }
    m_progress.startFile(fileSize(input), slot.number);
    refreshStatus();
    if (!m_atOnce)
        endStrayConverters();
    unlink(scratchWav(slot).c_str());

    // Known bad before the converter sees it: a copy that could not be made would be
    // converted empty; a FIFO or device (put in place of a file since it was queued)
    // would hold the converter for ever.
    if (const std::string failure = m_host.queueIntakeFailure(row); !failure.empty()) {
        failFile(slot, source, failure);
        co_return FileEnd::Next;
    }
    if (IsSpecialFile(input)) {
        failFile(slot, source, CoreText("BatchDriver", NotRegularReason));
        co_return FileEnd::Next;
    }
    if (const std::string failure = subfolder.empty() ? std::string() : MakeFolderPath(outputFolder); !failure.empty()) {
        failFile(slot, source, failure);
        co_return FileEnd::Next;
    }

    // Names are taken as files start, in queue order, whichever of them ends first.
    const int formatIndex = m_host.formatIndex();
    const std::string extension = OutputExtension(formatIndex);
    noteQueuedInputs();
    slot.claim = m_names.claim(outputFolder, GetBaseName(input), extension);
    // Where the converter writes; the pieces move into the output folder once complete.
    const std::string folder = slot.claim.workFolder;
    const std::string baseName = slot.claim.baseName;

    const std::string program = m_host.programFolder();
    const std::string converter = m_host.converterName();
    bool started;
    bool measured = false;
    DOSOutputs* last = nullptr;
    if (IsFlacInput(input)) {
        last = &slot.objSox;
        started = co_await runStep(slot, slot.objSox, FirstPassCommandLine(program, input, scratchWav(slot), converter));
        if (started && !slot.objSox.StoppedResponding() && !m_abandoned && !m_stopRequested) {
            if (!m_atOnce)
                endStrayConverters();
            last = &slot.objDuration;
            started = co_await runStep(slot, slot.objDuration,
                                       ScratchProbeCommandLine(program, scratchWav(slot), converter));
        }
    } else {
        if (!m_atOnce)
            endStrayConverters();
        last = &slot.objDuration;
        started = co_await runStep(slot, slot.objDuration, ProbeCommandLine(program, input, converter));
        // A length guessed from the bitrate may be off by half: the pieces are cut by the
        // length read out in full.
        if (started && !slot.objDuration.StoppedResponding() && !m_abandoned && !m_stopRequested
            && DurationIsEstimate(slot.objDuration.Outputs())) {
            last = &slot.objSox;
            measured = true;
            started = co_await runStep(slot, slot.objSox, MeasureCommandLine(program, input, converter));
        }
    }
    if (const auto end = runEnded(slot, source, started, *last))
        co_return *end;
    std::optional<double> duration =
        InputDuration(slot.objDuration.Outputs(), measured ? slot.objSox.Outputs() : std::string());
    // What a player drops of an MP3's stated length is no part of any piece.
    if (duration && AudioCodec(slot.objDuration.Outputs()) == "mp3")
        *duration = std::max(0.0, *duration - Mp3TrimmedSeconds(input));
    if (measured && duration && *duration < NoSplitSeconds)
        slot.TotalSeconds = static_cast<int>(RoundHalfEven(*duration));
    m_progress.setDuration(slot.TotalSeconds, slot.number);
    refreshStatus();

    const SplitMode mode = m_host.splitMode();
    PauseFinding pauses(mode, input, program, converter);
    while (const auto run = pauses.nextRun()) {
        showFindingPauses(slot);
        const bool ran = co_await runStep(slot, slot.objSox, *run);
        if (const auto end = pauseRunEnded(slot, source, input, ran))
            co_return *end;
        pauses.read(slot.objSox.Outputs());
    }

    ConversionSettings settings;
    settings.programFolder = program;
    settings.converterName = converter;
    settings.input = input;
    settings.outputFolder = folder;
    settings.formatIndex = formatIndex;
    settings.bitrateText = m_host.bitrateText();
    settings.rateText = m_host.rateText();
    settings.channelIndex = m_host.channelIndex();
    settings.splitSeconds = m_splitSeconds;
    settings.outputBaseName = baseName;
    settings.durationSeconds = duration;
    if (const auto end = applyPlan(slot, source, settings, mode, pauses.pauses()))
        co_return *end;
    std::string command = ConversionCommandLine(settings);
    bool copied = false;
    if (m_host.splitByCopy()) {
        if (auto copy = StreamCopyCommandLine(settings, slot.objDuration.Outputs())) {
            command = std::move(*copy);
            copied = true;
        }
    }
    slot.writtenAudio = WrittenAudioText(settings, ProbedStream(slot.objDuration.Outputs()), copied);
    m_host.setAnimationTimer(false);

    // Segments left from an earlier run must not pass for this run's output.
    const std::optional<SegmentFiles> before = TryListSegmentFiles(folder, baseName, extension);
    slot.headRemoved = false;
    slot.converting = true;
    const bool converted = co_await runStep(slot, slot.objDOS, command);
    slot.converting = false;
    if (m_stopRequested && !slot.headRemoved && !m_abandoned) {
        // The file was not converted, so nothing of it may stay behind.
        const std::optional<SegmentFiles> after = TryListSegmentFiles(folder, baseName, extension);
        if (before && after) {
            for (const std::string& name : SegmentsWrittenSince(*before, *after))
                unlink((folder + name).c_str());
        }
        m_names.release(slot.claim);
        co_return FileEnd::Stopped;
    }
    if (!converted) {
        m_names.release(slot.claim);
        co_return FileEnd::NotStarted;
    }

    std::vector<std::string> written;
    std::string reason = ConversionFailure(slot.objDOS, input, folder, baseName, extension, before, written);
    // FLAC pieces are written again so that each states its own length; a piece that
    // could not be is no result either.
    if (reason.empty() && extension == ".flac" && !written.empty()) {
        for (std::size_t first = 0; first < written.size() && reason.empty(); first += FlacPiecesPerRun) {
            std::vector<std::string> pieces;
            for (std::size_t i = first; i < written.size() && i < first + FlacPiecesPerRun; ++i)
                pieces.push_back(folder + written[i]);
            const bool ran = co_await runStep(slot, slot.objSox, FlacPiecesCommandLine(program, pieces, converter));
            reason = RenewedFlacPieces(slot.objSox, pieces, ran);
        }
    }
    // Copied MP3 pieces state their length in a header whose delay and padding the converter
    // takes from the wrong end of the input.
    if (reason.empty() && copied && extension == ".mp3") {
        std::vector<std::string> pieces;
        for (const std::string& name : written)
            pieces.push_back(folder + name);
        if (const std::string error = FinishMp3Pieces(input, pieces); !error.empty())
            reason = CoreText("BatchDriver", "cannot replace a piece: ") + error;
    }
    judgeConversion(slot, source, written, std::move(reason));

    if (!m_atOnce)
        m_pump.ProcessPending();
    co_return FileEnd::Next;
}

void BatchDriver::noteQueuedInputs()
{
    std::vector<std::string> paths;
    for (int i = 0, count = m_host.queueCount(); i < count; ++i) {
        paths.push_back(m_host.queuePath(i));
        paths.push_back(m_host.queueSourcePath(i));
    }
    m_names.noteInputs(paths);
}

void BatchDriver::judgeConversion(Slot& slot, const std::string& source, const std::vector<std::string>& written,
                                  std::string reason)
{
    if (reason.empty()) {
        noteQueuedInputs();
        PlacedPieces placed = m_names.place(slot.claim, written);
        if (placed.error.empty()) {
            FileOutcome file{source, FileResult::Converted, {}, std::move(placed.names), slot.claim.folder,
                             slot.writtenAudio};
            file.note = placed.note.empty() ? slot.claim.note : placed.note;
            file.plan = slot.plan;
            if (std::string warning = ShortConversionWarning(slot.objDOS.Outputs()); !warning.empty()) {
                file.result = FileResult::Warning;
                file.reason = std::move(warning);
            }
            fileJudged(slot, std::move(file));
            return;
        }
        reason = std::move(placed.error);
    }
    // What is left of a failed run looks like a result and is not one.
    bool removed = false;
    for (const std::string& name : written)
        removed = unlink((slot.claim.workFolder + name).c_str()) == 0 || removed;
    m_names.release(slot.claim);
    if (m_abandoned)
        return;
    if (removed)
        reason = (reason.empty() ? CoreText("BatchDriver", "the conversion failed") : reason)
            + CoreText("BatchDriver", PartialRemoved);
    fileJudged(slot, {source, FileResult::Failed, reason, {}});
}

void BatchDriver::fileJudged(Slot& slot, FileOutcome file)
{
    m_outcome.files.push_back(std::move(file));
    ++m_filesDone;
    m_progress.finishFile(slot.number);
}

void BatchDriver::failFile(Slot& slot, const std::string& source, const std::string& reason)
{
    m_host.setAnimationTimer(false);
    fileJudged(slot, {source, FileResult::Failed, reason, {}});
    finishFile(slot);
}

} // namespace brisquel
