// The settings field reader on any file content, and the round trip of what setup.ini
// writes: a value saved as a quoted line is read back unchanged.

#include "fuzz_support.h"
#include "settings/settings_field_reader.h"

#include <string>

using namespace brisquel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = FuzzText(data, size);

    // Every field lies inside one line, so it holds no line end.
    SettingsFieldReader reader(bytes);
    std::size_t fields = 0;
    while (const auto field = reader.next()) {
        ++fields;
        FuzzCheck(fields <= size, "one field per line at most");
        FuzzCheck(!Contains(*field, "\r") && !Contains(*field, "\n"), "a field holds no line end");
        FuzzCheck(Contains(bytes, *field), "a field is text of the file");
    }
    FuzzCheck(fields > 0 || bytes.empty(), "a non-empty file has a field");

    const std::string field = ReadField(bytes);
    const auto start = bytes.find_first_not_of(" \t");
    // A quoted field stops at its closing quote, an unquoted one at its comma.
    if (start != std::string_view::npos && bytes[start] == '"') {
        FuzzCheck(!Contains(field, "\""), "a quoted field holds no quote");
    } else {
        FuzzCheck(!Contains(field, ","), "an unquoted field ends before its comma");
        FuzzCheck(field.empty() || field.back() != ' ', "an unquoted field has no trailing space");
    }

    // What setup.ini writes: each value as "value" CR LF. Values that hold a quote or a
    // line end cannot be written that way, so they are left out of the round trip.
    std::vector<std::string> values;
    std::string file;
    for (const std::string_view piece : FuzzPieces(bytes)) {
        if (piece.find_first_of("\"\r\n") != std::string_view::npos)
            continue;
        values.emplace_back(piece);
        file += "\"" + values.back() + "\"\r\n";
    }
    SettingsFieldReader saved(file);
    for (const std::string& value : values)
        FuzzCheck(saved.next() == value, "a saved value reads back unchanged");
    FuzzCheck(!saved.next(), "no field beyond the saved ones");
    return 0;
}
