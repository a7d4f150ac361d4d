#pragma once

#include <string>
#include <string_view>

namespace brisquel {

struct CueText
{
    std::string text;     // UTF-8, without a byte order mark
    std::string encoding; // what it was read as ("UTF-8", "UTF-16LE", "WINDOWS-1251" ...)
    std::string error;    // empty when the bytes were read
};

// A cue sheet's bytes as UTF-8. A byte order mark says UTF-8 or UTF-16; text that is valid
// UTF-8 is taken as it is; anything else is in a legacy code page, which is detected.
// `encoding`, when given, names the code page instead (an iconv name: "CP1251", "SHIFT_JIS").
CueText DecodeCueText(std::string_view bytes, const std::string& encoding = {});

} // namespace brisquel
