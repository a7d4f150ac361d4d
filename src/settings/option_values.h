#pragma once

#include "engine/split_plan.h"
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
// Lines 8 to 10 of options.ini: what the pause modes of the split take for a pause, and the
// shortest piece cutting at every pause leaves; a file without them, or with a value out of
// range, gives these defaults.
inline constexpr std::int32_t DefaultPauseMilliseconds = 2000;
inline constexpr std::int32_t DefaultPauseLevelDb = -40;
inline constexpr std::int32_t DefaultMinPieceSeconds = 10;
inline constexpr std::int32_t MinPauseMilliseconds = 10;
inline constexpr std::int32_t MaxPauseMilliseconds = 600000;
inline constexpr std::int32_t MinPauseLevelDb = -120;
inline constexpr std::int32_t MaxMinPieceSeconds = 86400;
extern std::int32_t PauseMilliseconds;
extern std::int32_t PauseLevelDb; // MinPauseLevelDb up to 0
extern std::int32_t MinPieceSeconds;
// The pause settings into `mode`, as its pause modes read them.
void ApplyPauseOptions(SplitMode& mode);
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
