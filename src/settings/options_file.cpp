#include "settings/options_file.h"

#include "settings/option_values.h"
#include "settings/settings_field_reader.h"
#include "settings/settings_file.h"
#include "settings/whole_number.h"

#include <algorithm>
#include <array>
#include <utility>

namespace brisquel {
namespace {

constexpr char FileName[] = "/options.ini";

template <typename Int>
void ReadInto(SettingsFieldReader& reader, Int& value)
{
    if (const auto field = reader.next()) {
        if (const auto number = LenientWholeNumber<Int>(*field))
            value = *number;
    }
}

// Lines 8 to 10: a missing line, or one out of its range, gives the default.
void ReadPauseOptions(SettingsFieldReader& reader)
{
    const auto readRanged = [&reader](std::int32_t& value, std::int32_t fallback, std::int32_t low, std::int32_t high) {
        std::int32_t read = fallback;
        ReadInto(reader, read);
        value = read >= low && read <= high ? read : fallback;
    };
    readRanged(PauseMilliseconds, DefaultPauseMilliseconds, MinPauseMilliseconds, MaxPauseMilliseconds);
    readRanged(PauseLevelDb, DefaultPauseLevelDb, MinPauseLevelDb, 0);
    readRanged(MinPieceSeconds, DefaultMinPieceSeconds, 0, MaxMinPieceSeconds);
}

void ResetPauseOptions()
{
    PauseMilliseconds = DefaultPauseMilliseconds;
    PauseLevelDb = DefaultPauseLevelDb;
    MinPieceSeconds = DefaultMinPieceSeconds;
}

} // namespace

void ReadOptions(std::string_view bytes)
{
    SettingsFieldReader reader(bytes);
    ReadInto(reader, SoundReminder);
    ReadInto(reader, MusicCutter);
    ReadInto(reader, CutStartSeconds);
    ReadInto(reader, CutLengthSeconds);

    // Lines a four-line file lacks give the defaults, not the values of a previous load.
    ConversionsAtOnce = DefaultConversionsAtOnce;
    SplitByCopy = false;
    KeepTree = false;
    std::int32_t atOnce = 0;
    ReadInto(reader, atOnce);
    if (atOnce >= 1)
        ConversionsAtOnce = atOnce;
    std::int16_t copy = 0;
    ReadInto(reader, copy);
    SplitByCopy = copy == 1;
    std::int16_t tree = 0;
    ReadInto(reader, tree);
    KeepTree = tree == 1;
    ReadPauseOptions(reader);
    ExistingOutputsChoice = ExistingOverwrite;
    std::int16_t existing = 0;
    ReadInto(reader, existing);
    if (existing == ExistingSkip || existing == ExistingKeepBoth)
        ExistingOutputsChoice = existing;
    NameTemplate = reader.next().value_or(std::string());
}

std::string OptionsText()
{
    std::string text;
    for (const long long value : {static_cast<long long>(SoundReminder), static_cast<long long>(MusicCutter),
                                  static_cast<long long>(CutStartSeconds), static_cast<long long>(CutLengthSeconds)})
        text += std::to_string(value) + "\r\n";
    // Later lines go only as far as the last one away from its default, so a file stays as a
    // reader of fewer lines expects it; lines 5 and 6 go together.
    // Line 12, the name template, is quoted, so that a comma stays in it; a quote, which no
    // name may hold, is stored as the "_" it becomes in a name.
    std::string stored = NameTemplate;
    for (char& c : stored) {
        if (c == '"')
            c = '_';
    }
    const std::array<std::pair<std::string, bool>, 8> later{{
        {std::to_string(ConversionsAtOnce), ConversionsAtOnce != DefaultConversionsAtOnce},
        {SplitByCopy ? "1" : "0", SplitByCopy},
        {KeepTree ? "1" : "0", KeepTree},
        {std::to_string(PauseMilliseconds), PauseMilliseconds != DefaultPauseMilliseconds},
        {std::to_string(PauseLevelDb), PauseLevelDb != DefaultPauseLevelDb},
        {std::to_string(MinPieceSeconds), MinPieceSeconds != DefaultMinPieceSeconds},
        {std::to_string(ExistingOutputsChoice), ExistingOutputsChoice != ExistingOverwrite},
        {"\"" + stored + "\"", !NameTemplate.empty()},
    }};
    std::size_t lines = 0;
    for (std::size_t i = 0; i < later.size(); ++i) {
        if (later[i].second)
            lines = std::max<std::size_t>(i + 1, 2);
    }
    for (std::size_t i = 0; i < lines; ++i)
        text += later[i].first + "\r\n";
    return text;
}

void LoadOptionsFile(const std::string& folder)
{
    const auto bytes = ReadSettingsFile(folder + FileName);
    if (!bytes) {
        SoundReminder = 0;
        MusicCutter = 0;
        ConversionsAtOnce = DefaultConversionsAtOnce;
        SplitByCopy = false;
        KeepTree = false;
        ResetPauseOptions();
        ExistingOutputsChoice = ExistingOverwrite;
        NameTemplate.clear();
        return;
    }
    ReadOptions(*bytes);
}

void SaveOptionsFile(const std::string& folder)
{
    WriteSettingsFile(folder + FileName, OptionsText());
}

} // namespace brisquel
