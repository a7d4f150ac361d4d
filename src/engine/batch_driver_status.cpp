// The batch driver's progress: the converter's output read into each file's share done,
// and the batch's status line with its estimate.
#include "engine/batch_driver.h"

#include "engine/batch_listener.h"
#include "engine/batch_source.h"
#include "engine/batch_report.h"
#include "engine/command_lines.h"
#include "engine/converter_output.h"
#include "engine/input_duration.h"
#include "engine/progress.h"
#include "engine/split_length.h"
#include "engine/written_audio.h"
#include "text/core_text.h"
#include "process/event_pump.h"

#include <algorithm>
#include <sys/stat.h>

namespace brisquel {

// Sizes are cached per path: the first call stats the file and stores the result, and later calls
// return the stored value even if the file has changed since. Anything that is not a regular file,
// or cannot be stat'ed, counts as 0 bytes and is cached as such.
std::uintmax_t BatchDriver::fileSize(const std::string& path)
{
    const auto known = m_sizes.find(path);
    if (known != m_sizes.end())
        return known->second;
    struct stat info {};
    const bool regular = stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    const std::uintmax_t size = regular ? static_cast<std::uintmax_t>(info.st_size) : 0;
    m_sizes.emplace(path, size);
    return size;
}

// The files behind those being converted, added during the batch included.
std::uintmax_t BatchDriver::pendingBytes()
{
    std::uintmax_t total = 0;
    // Summing starts at the index equal to the number of rows held, so the entries before it are
    // left out; entries queued later are reached because queueCount() is read afresh on each call.
    const int first = static_cast<int>(m_rows.size());
    for (int i = first, count = m_source.queueCount(); i < count; ++i)
        total += fileSize(m_source.queuePath(i));
    return total;
}

void BatchDriver::refreshStatus()
{
    const std::uintmax_t pending = pendingBytes();
    const auto estimate = m_progress.estimate(pending);
    // At least one running file, so with none busy the text reads as a single file.
    const int running = std::max(1, busySlots());
    // Files done plus those still queued, never below one: 3 done and 9 queued give 12, and the
    // number shown is 4, kept at or below the count by the min below.
    const int count = m_filesDone + std::max(1, m_source.queueCount());
    BatchStatus status;
    status.text = BatchStatusText(std::min(m_filesDone + 1, count), count, estimate, m_progress.speed(), running);
    if (estimate)
        status.estimateDone = estimate->fractionDone;
    status.mediaDone = m_progress.fractionDone(pending);
    tell([&](BatchListener& listener) { listener.batchStatus(status); });
}

BatchSettings BatchDriver::currentSettings() const
{
    const int formatIndex = m_source.formatIndex();
    // The channel control's position counts from 0, so position 1 means 2 channels.
    const int channels = m_source.channelIndex() + 1;
    // Only the choices the format takes: the others would claim what its files are not.
    const auto used = [formatIndex](AudioSetting setting, std::string text) {
        return FormatUsesSetting(formatIndex, setting) ? text : std::string();
    };
    BatchSettings settings;
    settings.format = FormatName(formatIndex);
    settings.bitrate = used(AudioSetting::Bitrate, m_source.bitrateText());
    settings.rate = used(AudioSetting::Rate, m_source.rateText());
    settings.channels = used(AudioSetting::Channels, channels == 1 ? CoreText("BatchReport", "1 channel")
                                                                   : FillIn(CoreText("BatchReport", "%1 channels"),
                                                                            {std::to_string(channels)}));
    settings.split = SplitLengthText(m_source.splitText(), m_source.unitIndex());
    settings.outputFolder = m_source.outputFolderText();
    return settings;
}

void BatchDriver::onProbeOutput(Slot& slot, const std::string& chunk)
{
    // Once a duration is held, later probe chunks are ignored; 0 means not yet known.
    if (slot.TotalSeconds != 0)
        return;
    // DurationFromChunk is handed a callback that runs the event pump's pending work.
    if (const auto duration = DurationFromChunk(chunk, [this] { m_pump.processPending(); }))
        slot.TotalSeconds = *duration;
}

void BatchDriver::onConversionOutput(Slot& slot, const std::string& chunk)
{
    const auto fraction =
        ConversionFraction(chunk, slot.TotalSeconds, m_source.musicCutter() != 0, m_source.cutLengthSeconds());
    // A chunk from which no fraction comes changes nothing and does not refresh the status.
    if (!fraction)
        return;
    const std::optional<double> speed = SpeedFromChunk(chunk);
    tell([&, file = fileOf(slot)](BatchListener& listener) {
        listener.fileProgressed(file, {FilePhase::Converting, fraction, speed});
    });
    // The duration goes in before the position so the position is clamped against it.
    m_progress.setDuration(slot.TotalSeconds, slot.number);
    const MarkerScan time = ScanMarker(chunk, TimeMarker);
    // A time that starts with '-' counts as 0, as does one that cannot be read.
    m_progress.setPosition(time.collected.starts_with('-') ? 0 : ReadTimeValue(time.collected).value_or(0), slot.number);
    if (speed)
        m_progress.setSpeed(*speed);
    refreshStatus();
}

} // namespace brisquel
