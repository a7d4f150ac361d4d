#include "settings/setup_file.h"

#include "input/utf8_text.h"
#include "settings/settings_field_reader.h"
#include "settings/settings_file.h"
#include "settings/whole_number.h"

#include <cstdint>

namespace brisquel {
namespace {

using List = SetupSettings::List;

constexpr char FileName[] = "/setup.ini";

std::string QuotedLine(std::string_view text)
{
    return "\"" + std::string(text) + "\"\r\n";
}

// The program saves the folder as UTF-8 text, and no path holds a NUL: a field that breaks
// either rule comes from some other file put in the place of setup.ini, and shown as the
// folder it would have the first batch make a folder of that garbage.
bool IsFolderText(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const auto c = DecodeUtf8(text, pos);
        if (!c || *c == 0)
            return false;
    }
    return true;
}

std::string FirstLine(std::string_view text)
{
    return std::string(text.substr(0, text.find_first_of("\r\n")));
}

// Lines 6 to 9; a line that is missing or cannot be used leaves its part as it is.
void ReadSplit(SettingsFieldReader& reader, SetupSettings::Split split, SetupSettings& panel)
{
    const auto readText = [&reader](std::string& text) {
        if (const auto field = reader.next(); field && IsFolderText(*field))
            text = *field;
    };
    const auto readPosition = [&reader](int& position) {
        if (const auto field = reader.next()) {
            if (const auto number = StrictWholeNumber<std::int16_t>(*field))
                position = *number;
        }
    };
    readText(split.length);
    readPosition(split.unit);
    readPosition(split.mode);
    readText(split.argument);
    panel.setSplit(split);
}

} // namespace

void ReadSetup(std::string_view bytes, SetupSettings& panel)
{
    SettingsFieldReader reader(bytes);
    const auto applyPosition = [&](List list) {
        if (const auto field = reader.next()) {
            if (const auto position = StrictWholeNumber<std::int16_t>(*field))
                panel.setListPosition(list, *position);
        }
    };
    applyPosition(List::Bitrate);
    applyPosition(List::SampleRate);
    applyPosition(List::Channels);
    if (const auto folder = reader.next(); folder && IsFolderText(*folder))
        panel.setFolderText(*folder);
    applyPosition(List::Format);
    if (auto split = panel.split())
        ReadSplit(reader, *split, panel);
}

std::string SetupText(const SetupSettings& panel)
{
    const auto position = [&](List list) { return QuotedLine(std::to_string(panel.listPosition(list))); };
    const std::string folder = panel.folderText();
    std::string text = position(List::Bitrate) + position(List::SampleRate) + position(List::Channels)
        + QuotedLine(FirstLine(folder)) + position(List::Format);
    // A split at its defaults keeps the file as a reader of five lines wrote it.
    if (const auto split = panel.split(); split && *split != SetupSettings::Split{})
        text += QuotedLine(FirstLine(split->length)) + QuotedLine(std::to_string(split->unit))
            + QuotedLine(std::to_string(split->mode)) + QuotedLine(FirstLine(split->argument));
    return text;
}

void LoadSetupFile(const std::string& folder, SetupSettings& panel, const std::string& defaultFolder)
{
    if (const auto bytes = ReadSettingsFile(folder + FileName))
        ReadSetup(*bytes, panel);
    if (panel.folderText().empty())
        panel.setFolderText(defaultFolder);
}

void SaveSetupFile(const std::string& folder, const SetupSettings& panel)
{
    WriteSettingsFile(folder + FileName, SetupText(panel));
}

} // namespace brisquel
