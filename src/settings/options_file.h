#pragma once

#include <string>
#include <string_view>

namespace brisquel {

// options.ini: bare decimal numbers, each ended by CR LF: SoundReminder, MusicCutter,
// CutStartSeconds, CutLengthSeconds, then ConversionsAtOnce, SplitByCopy and KeepTree (0 or
// 1), then the pause length in milliseconds, the pause level in dB and the shortest piece in
// seconds. Each line from the fifth on is written only when it or a later one differs from
// its default, and lines 5 and 6 go together.

// Applies the fields of `bytes` to the option values, each read as its leading number
// (0 when it has none), rounded. For the first four, a number too large for its value, or a
// missing line, leaves that value as it is; lines 5 to 10 give their defaults when missing
// or out of range.
void ReadOptions(std::string_view bytes);

std::string OptionsText();

// Reads `folder`/options.ini into the option values; without the file, the sound reminder
// and the cutter are 0, lines 5 to 10 their defaults, and the cut values stay as they are.
void LoadOptionsFile(const std::string& folder);

// Writes the option values to `folder`/options.ini; a save that fails leaves the old file
// as it was.
void SaveOptionsFile(const std::string& folder);

} // namespace brisquel
