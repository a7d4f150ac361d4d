#pragma once

#include "engine/piece_naming.h"

#include <cstdint>
#include <string>

namespace brisquel {

// The options of the options dialog, shared by the dialog, the batch driver and the
// progress monitor. All are 0 until options.ini is loaded.
extern std::int16_t SoundReminder;   // 0 = on; anything else (1, or -1 for no choice) = off
extern std::int16_t MusicCutter;     // 0 = off
extern std::int32_t CutStartSeconds;
extern std::int32_t CutLengthSeconds;

// Lines 5 to 7 of options.ini; a file without them gives these defaults.
inline constexpr std::int32_t DefaultConversionsAtOnce = 1;
extern std::int32_t ConversionsAtOnce; // files converted side by side, 1 or more
extern bool SplitByCopy;               // cut a file already in the output format without re-encoding it
extern bool KeepTree;                  // files of an added folder keep their sub-folders below the output folder
// Lines 11 and 12: what a batch does with pieces already in the output folder (0 overwrite,
// 1 skip, 2 keep both), and the template pieces are named by (empty: the default).
inline constexpr std::int16_t ExistingOverwrite = 0;
inline constexpr std::int16_t ExistingSkip = 1;
inline constexpr std::int16_t ExistingKeepBoth = 2;
extern std::int16_t ExistingOutputsChoice;
extern std::string NameTemplate;
// Lines 11 and 12 as the batch takes them.
OutputNaming StoredOutputNaming();
// The most conversions at once that make sense here: the logical cores, at least 1.
int LogicalCores();
// The stored value as the batch uses it: 1 up to LogicalCores().
int UsableConversionsAtOnce(std::int32_t stored);

} // namespace brisquel
