/*
 * Builds at most one note on -b, -r and -c. Settings the format ignores come first, then a bitrate
 * above MP3's limit for the given rate, then one above Opus's maximum; only the first that applies
 * is returned.
 */
#include "cli/setting_notes.h"

#include "engine/command_lines.h"
#include "engine/written_audio.h"

#include <cstdlib>
#include <vector>

namespace brisquel {

namespace {

std::string Listed(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

} // namespace

std::string SettingNote(const CliOptions& options)
{
    const std::string format = FormatName(options.formatIndex);
    std::vector<std::string> ignored;
    const std::pair<bool, AudioSetting> given[] = {{options.bitrateGiven, AudioSetting::Bitrate},
                                                   {options.rateGiven, AudioSetting::Rate},
                                                   {options.channelsGiven, AudioSetting::Channels}};
    // Only options given on the command line are checked; defaults never raise a note.
    for (const auto& [was, setting] : given) {
        if (was && !FormatUsesSetting(options.formatIndex, setting))
            ignored.push_back(setting == AudioSetting::Bitrate ? "-b" : setting == AudioSetting::Rate ? "-r" : "-c");
    }
    if (!ignored.empty())
        return "note: " + Listed(ignored) + (ignored.size() == 1 ? " has" : " have") + " no effect on " + format
            + "; the report says what each file is written as";
    // The rate and bitrate are read from their texts as given; the MP3 limit depends on the rate.
    const int rate = std::atoi(options.rateText.c_str());
    const int limit = Mp3BitrateLimit(rate);
    if (options.bitrateGiven && static_cast<OutputFormat>(options.formatIndex) == OutputFormat::Mp3
        && std::atoi(options.bitrateText.c_str()) > limit)
        return "note: -b " + options.bitrateText + " is more than MP3 takes at " + options.rateText + " Hz: it is written at "
            + std::to_string(limit) + " kbit/s";
    // Opus has one ceiling, whatever the rate.
    if (options.bitrateGiven && FormatAt(options.formatIndex) == OutputFormat::Opus
        && std::atoi(options.bitrateText.c_str()) > OpusMaxKbps)
        return "note: -b " + options.bitrateText + " is more than Opus takes: it is written at " + std::to_string(OpusMaxKbps)
            + " kbit/s";
    return {};
}

} // namespace brisquel
