// The batch driver's recipe for one file: the checks before the converter sees it, the
// runs of the probe and the conversion, and the judgement of their result.
#include "engine/batch_driver.h"

#include "engine/batch_listener.h"
#include "engine/batch_source.h"
#include "engine/command_lines.h"
#include "engine/conversion_judgement.h"
#include "engine/converter_output.h"
#include "engine/driver_reasons.h"
#include "engine/flac_pieces.h"
#include "engine/flac_renewal.h"
#include "engine/input_duration.h"
#include "engine/mp3_piece_header.h"
#include "engine/number_text.h"
#include "engine/output_folder.h"
#include "engine/output_tree.h"
#include "engine/run_failure.h"
#include "engine/pause_finding.h"
#include "engine/piece_tagging.h"
#include "engine/piece_tags.h"
#include "engine/probe_need.h"
#include "engine/probed_input.h"
#include "engine/short_conversion.h"
#include "engine/split_length.h"
#include "engine/stated_length.h"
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
    const std::string input = m_source.queuePath(row);
    const std::string source = m_source.queueSourcePath(row);
    m_splitSeconds = SplitLength(m_source.splitText(), m_source.unitIndex(), m_splitSeconds);
    const std::string subfolder = m_source.queueOutputSubfolder(row);
    slot.subfolder = subfolder;
    std::vector<GivenCut> givenCuts = m_source.queueGivenCuts(row);
    const std::string outputFolder = FileOutputFolder(OutputFolder(m_source.outputFolderText()), subfolder);
    slot.source = source;
    tell([file = fileOf(slot)](BatchListener& listener) { listener.fileStarted(file); });
    m_progress.startFile(fileSize(input), slot.number);
    refreshStatus();
    if (m_runsInline)
        endStrayConverters();
    unlink(scratchWav(slot).c_str());

    // Known bad before the converter sees it: a copy that could not be made would be
    // converted empty; a FIFO or device (put in place of a file since it was queued)
    // would hold the converter for ever.
    if (const std::string failure = m_source.queueIntakeFailure(row); !failure.empty()) {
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
    const int formatIndex = m_source.formatIndex();
    const std::string extension = OutputExtension(formatIndex);
    noteQueuedInputs();
    slot.naming = m_source.outputNaming();
    slot.inputTags.clear();
    slot.claim = m_names.claim(outputFolder, GetBaseName(input), extension, slot.naming.existing);
    // Where the converter writes; the pieces move into the output folder once complete.
    const std::string folder = slot.claim.workFolder;
    const std::string baseName = slot.claim.baseName;

    const std::string program = m_source.programFolder();
    const std::string converter = m_source.converterName();
    if (m_runsInline)
        endStrayConverters();
    SplitMode mode = m_source.splitMode();
    if (!givenCuts.empty()) {
        mode.kind = SplitKind::CueSheet;
        mode.cuts = std::move(givenCuts);
    }
    // A host that names no cache keeps it in the scratch area its scratch folder lies in.
    if (mode.pauseCacheFolder.empty())
        mode.pauseCacheFolder = PauseCacheFolderBeside(m_source.scratchFolder());
    // What the input's header states stands in for the probe run where ProbeNeeded says so.
    std::optional<StatedLength> stated;
    std::optional<InputTags> headerTags;
    if (auto header = ReadFactsInPlaceOfProbe(input, mode, m_source.splitByCopy() ? CopyCodec(formatIndex) : "",
                                              TagFormatOf(extension) || !slot.naming.nameTemplate.empty())) {
        stated = std::move(header->length);
        headerTags = std::move(header->tags);
    }
    DOSOutputs* last = nullptr;
    bool started = true;
    bool measured = false;
    if (!stated) {
        last = &slot.objDuration;
        started = co_await runStep(slot, slot.objDuration, ProbeCommandLine(program, input, converter));
        // A length guessed from the bitrate may be off by half, and a FLAC stream may state
        // none: the pieces are cut by the length read out in full.
        if (started && !slot.objDuration.stoppedResponding() && !m_abandoned && !m_stopRequested
            && DurationNeedsMeasuring(slot.objDuration.Outputs())) {
            last = &slot.objSideRuns;
            measured = true;
            started = co_await runStep(slot, slot.objSideRuns, MeasureCommandLine(program, input, converter));
        }
    }
    if (const auto end = runEnded(slot, source, started, last))
        co_return *end;
    const std::string probe = stated ? std::string() : slot.objDuration.Outputs();
    std::optional<double> duration =
        stated ? stated->seconds : InputDuration(probe, measured ? slot.objSideRuns.Outputs() : std::string());
    // What a player drops of an MP3's stated length is no part of any piece.
    if (duration && (stated ? stated->codec : AudioCodec(probe)) == "mp3")
        *duration = std::max(0.0, *duration - Mp3TrimmedSeconds(input));
    if ((measured || stated) && duration && *duration < NoSplitSeconds)
        slot.TotalSeconds = static_cast<int>(RoundHalfEven(*duration));
    m_progress.setDuration(slot.TotalSeconds, slot.number);
    refreshStatus();

    slot.planNote = TakeChapterMarks(mode, probe);
    PauseFinding pauses(mode, input, program, converter);
    while (const auto run = pauses.nextRun()) {
        showFindingPauses(slot);
        const bool ran = co_await runStep(slot, slot.objSideRuns, *run);
        if (const auto end = pauseRunEnded(slot, source, input, ran))
            co_return *end;
        pauses.read(slot.objSideRuns.Outputs());
    }

    ConversionSettings settings;
    settings.programFolder = program;
    settings.converterName = converter;
    settings.input = input;
    settings.outputFolder = folder;
    settings.formatIndex = formatIndex;
    settings.bitrateText = m_source.bitrateText();
    settings.rateText = m_source.rateText();
    settings.channelIndex = m_source.channelIndex();
    settings.splitSeconds = m_splitSeconds;
    settings.outputBaseName = baseName;
    settings.durationSeconds = duration;
    if (const auto end = applyPlan(slot, source, settings, mode, pauses.pauses()))
        co_return *end;
    slot.inputTags = stated ? NamingTags(headerTags ? headerTags->tags : PieceTags()) : ProbedTags(probe);
    if (const auto end = skipExisting(slot, source, duration))
        co_return *end;
    const std::string scratch = m_source.scratchFolder() + PathSeparator + "tags" + std::to_string(slot.number + 1) + "-";
    const InputTagFacts tagFacts = ReadInputTagFacts(source, probe, headerTags, extension, scratch + "cover");
    // FLAC pieces written as files of their own need no renewal, and take their tags in the
    // conversion where they can: a run of the converter less.
    std::size_t conversionTagged = 0;
    std::optional<std::string> flacOutputs;
    if (const auto count = FlacOutputCount(settings)) {
        PieceTagging tagging({program, converter, extension, false, scratch, tagFacts, slot.plan.pieces},
                             std::vector<std::string>(*count));
        const auto tagOptions = tagging.inConversion();
        conversionTagged = tagOptions ? *count : 0;
        flacOutputs = FlacOutputsCommandLine(settings, tagOptions.value_or(std::vector<std::string>{}));
    }
    std::string command = flacOutputs.value_or(ConversionCommandLine(settings));
    bool copied = false;
    if (m_source.splitByCopy()) {
        if (auto copy = StreamCopyCommandLine(settings, probe)) {
            command = std::move(*copy);
            copied = true;
            conversionTagged = 0;
        }
    }
    command += tagFacts.extractOption;
    slot.writtenAudio =
        WrittenAudioText(settings, stated ? stated->stream : ProbedStream(probe), copied);
    tell([file = fileOf(slot)](BatchListener& listener) { listener.fileProgressed(file, {FilePhase::Converting, {}, {}}); });

    // Segments left from an earlier run must not pass for this run's output.
    const std::optional<SegmentFiles> before = TryListSegmentFiles(folder, baseName, extension);
    slot.endedBeforeStop = false;
    const bool converted = co_await runStep(slot, slot.objDOS, command);
    tell([file = fileOf(slot)](BatchListener& listener) { listener.fileProgressed(file, {FilePhase::Finishing, {}, {}}); });
    if (m_stopRequested && !slot.endedBeforeStop && !m_abandoned) {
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
    if (reason.empty() && flacOutputs) {
        DropEmptyFlacPieces(folder, written);
        if (written.empty())
            reason = FailedRunReason({slot.objDOS.Outputs(), slot.objDOS.exitCode(), true, folder, input});
    }
    // The segment writer's FLAC pieces are written again so that each states its own length;
    // a piece that could not be is no result either.
    if (reason.empty() && extension == ".flac" && !flacOutputs && !written.empty()) {
        for (std::size_t first = 0; first < written.size() && reason.empty(); first += FlacPiecesPerRun) {
            std::vector<std::string> pieces;
            for (std::size_t i = first; i < written.size() && i < first + FlacPiecesPerRun; ++i)
                pieces.push_back(folder + written[i]);
            const bool ran = co_await runStep(slot, slot.objSideRuns, FlacPiecesCommandLine(program, pieces, converter));
            reason = RenewedFlacPieces(slot.objSideRuns, pieces, ran);
        }
    }
    // Each piece gets its own title and number; a copied MP3 piece's length header is
    // written with them and put right below. Pieces tagged in the conversion are done, unless
    // one was dropped and the others state a wrong count.
    if (reason.empty() && !written.empty() && written.size() != conversionTagged) {
        std::vector<std::string> pieces;
        for (const std::string& name : written)
            pieces.push_back(folder + name);
        PieceTagging tagging({program, converter, extension, copied, scratch, tagFacts, slot.plan.pieces}, pieces);
        std::string error;
        while (const auto run = tagging.nextRun(error)) {
            const bool ran = co_await runStep(slot, slot.objSideRuns, *run);
            if (!(reason = tagging.read(slot.objSideRuns, ran)).empty())
                break;
        }
        if (!error.empty())
            reason = CoreText("BatchDriver", "cannot write the tags of a piece: ") + error;
    }
    unlink((scratch + "cover").c_str());
    // Stopped while the tags were written: the file was not converted, as if stopped before.
    if (m_stopRequested && !m_abandoned && !reason.empty() && !written.empty()) {
        for (const std::string& name : written)
            unlink((folder + name).c_str());
        m_names.release(slot.claim);
        co_return FileEnd::Stopped;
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
    // The row leaves the list only now: a stop during the tag runs keeps the file queued.
    finishFile(slot);

    if (m_runsInline)
        m_pump.processPending();
    co_return FileEnd::Next;
}

void BatchDriver::noteQueuedInputs()
{
    std::vector<std::string> paths;
    for (int i = 0, count = m_source.queueCount(); i < count; ++i) {
        paths.push_back(m_source.queuePath(i));
        paths.push_back(m_source.queueSourcePath(i));
    }
    m_names.noteInputs(paths);
}

void BatchDriver::judgeConversion(Slot& slot, const std::string& source, const std::vector<std::string>& written,
                                  std::string reason)
{
    if (reason.empty()) {
        noteQueuedInputs();
        PlacedPieces placed = m_names.place(slot.claim, written, namedPieces(slot, written.size()));
        if (placed.error.empty()) {
            FileOutcome file{source, FileResult::Converted, {}, std::move(placed.names), slot.claim.folder,
                             slot.writtenAudio};
            file.note = placed.note.empty() ? slot.claim.note : placed.note;
            file.subfolder = slot.subfolder;
            file.plan = slot.plan;
            if (!slot.planNote.empty())
                file.note += (file.note.empty() ? "" : "; ") + slot.planNote;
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
    tell([&](BatchListener& listener) { listener.fileEnded(fileOf(slot), m_outcome.files.back()); });
}

void BatchDriver::failFile(Slot& slot, const std::string& source, const std::string& reason)
{
    fileJudged(slot, {source, FileResult::Failed, reason, {}});
    finishFile(slot);
}

} // namespace brisquel
