// The batch driver's progress: the converter's output read into the bar, and the batch's
// status line with its estimate.
#include "engine/batch_driver.h"

#include "engine/batch_host.h"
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
    const int first = m_atOnce ? static_cast<int>(m_rows.size()) : 1;
    for (int i = first, count = m_host.queueCount(); i < count; ++i)
        total += fileSize(m_host.queuePath(i));
    return total;
}

void BatchDriver::refreshStatus()
{
    const std::uintmax_t pending = pendingBytes();
    const auto estimate = m_progress.estimate(pending);
    const int running = m_atOnce ? std::max(1, busySlots()) : 1;
    const int count = m_filesDone + std::max(1, m_host.queueCount());
    m_host.showBatchProgress(
        BatchStatusText(std::min(m_filesDone + 1, count), count, estimate, m_progress.speed(), running),
        estimate ? std::optional<double>(estimate->fractionDone) : std::nullopt);
    // Several files at once have no one file's percentage: the bar shows the batch, once
    // one of them converts (until then it sweeps while the files are prepared).
    if (running > 1 && anyConverting()) {
        if (const auto fraction = m_progress.fractionDone(pending)) {
            const ProgressView view = ProgressForTime(static_cast<int>(*fraction * 1000), 1000);
            m_host.setProgressWidth(view.width);
            m_host.setProgressCaption(view.caption);
        }
    }
}

BatchSettings BatchDriver::currentSettings() const
{
    const int formatIndex = m_host.formatIndex();
    const int channels = m_host.channelIndex() + 1;
    // Only the choices the format takes: the others would claim what its files are not.
    const auto used = [formatIndex](AudioSetting setting, std::string text) {
        return FormatUsesSetting(formatIndex, setting) ? text : std::string();
    };
    BatchSettings settings;
    settings.format = FormatName(formatIndex);
    settings.bitrate = used(AudioSetting::Bitrate, m_host.bitrateText());
    settings.rate = used(AudioSetting::Rate, m_host.rateText());
    settings.channels = used(AudioSetting::Channels, channels == 1 ? CoreText("BatchReport", "1 channel")
                                                                   : FillIn(CoreText("BatchReport", "%1 channels"),
                                                                            {std::to_string(channels)}));
    settings.split = SplitLengthText(m_host.splitText(), m_host.unitIndex());
    settings.outputFolder = m_host.outputFolderText();
    return settings;
}

void BatchDriver::onProbeOutput(Slot& slot, const std::string& chunk)
{
    if (slot.TotalSeconds != 0)
        return;
    if (const auto duration = DurationFromChunk(chunk, [this] { m_pump.ProcessPending(); }))
        slot.TotalSeconds = *duration;
}

void BatchDriver::onConversionOutput(Slot& slot, const std::string& chunk)
{
    const auto view =
        ConversionProgress(chunk, slot.TotalSeconds, m_host.musicCutter() != 0, m_host.cutLengthSeconds());
    if (!view)
        return;
    if (m_atOnce) {
        if (const int row = rowOf(slot); row >= 0)
            m_host.showRowProgress(row, view->caption);
    }
    if (!m_atOnce || busySlots() <= 1) {
        m_host.setProgressWidth(view->width);
        m_host.setProgressCaption(view->caption);
    }
    m_progress.setDuration(slot.TotalSeconds, slot.number);
    const MarkerScan time = ScanMarker(chunk, TimeMarker);
    m_progress.setPosition(time.collected.starts_with('-') ? 0 : ReadTimeValue(time.collected).value_or(0), slot.number);
    if (const auto speed = SpeedFromChunk(chunk))
        m_progress.setSpeed(*speed);
    refreshStatus();
}

} // namespace brisquel
