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
}

std::string OptionsText()
{
    std::string text;
    for (const long long value : {static_cast<long long>(SoundReminder), static_cast<long long>(MusicCutter),
                                  static_cast<long long>(CutStartSeconds), static_cast<long long>(CutLengthSeconds)})
        text += std::to_string(value) + "\r\n";
    // Later lines go only as far as the last one away from its default, so a file stays as a
    // reader of fewer lines expects it.
    if (ConversionsAtOnce != DefaultConversionsAtOnce || SplitByCopy || KeepTree)
        text += std::to_string(ConversionsAtOnce) + "\r\n" + (SplitByCopy ? "1" : "0") + "\r\n";
    if (KeepTree)
        text += "1\r\n";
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
        return;
    }
    ReadOptions(*bytes);
}

void SaveOptionsFile(const std::string& folder)
{
    WriteSettingsFile(folder + FileName, OptionsText());
}

} // namespace brisquel
