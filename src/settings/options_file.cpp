#include "settings/options_file.h"

#include "settings/option_values.h"
#include "settings/settings_field_reader.h"
#include "settings/settings_file.h"
#include "settings/whole_number.h"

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
    for (int line = 8; line <= 10; ++line)
        reader.next();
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
    // reader of fewer lines expects it.
    const bool named = ExistingOutputsChoice != ExistingOverwrite || !NameTemplate.empty();
    if (ConversionsAtOnce != DefaultConversionsAtOnce || SplitByCopy || KeepTree || named)
        text += std::to_string(ConversionsAtOnce) + "\r\n" + (SplitByCopy ? "1" : "0") + "\r\n";
    if (KeepTree || named)
        text += std::string(KeepTree ? "1" : "0") + "\r\n";
    if (!named)
        return text;
    // Lines 8 to 10 at their defaults: the pause length, the pause level, the shortest piece.
    text += "2\r\n-40\r\n10\r\n";
    text += std::to_string(ExistingOutputsChoice) + "\r\n";
    if (!NameTemplate.empty()) {
        // Quoted, so that a comma stays in it; a quote, which no name may hold, is stored
        // as the "_" it becomes in a name.
        std::string stored = NameTemplate;
        for (char& c : stored) {
            if (c == '"')
                c = '_';
        }
        text += "\"" + stored + "\"\r\n";
    }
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
