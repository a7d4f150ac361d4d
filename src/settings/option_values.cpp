/*
 * Holds the values of the option globals, with defaults for those that have one, and turns them
 * into what the split and the batch take.
 */
#include "settings/option_values.h"

#include <algorithm>
#include <unistd.h>

namespace brisquel {

std::int16_t SoundReminder = 0;
std::int16_t MusicCutter = 0;
std::int32_t CutStartSeconds = 0;
std::int32_t CutLengthSeconds = 0;
std::int32_t ConversionsAtOnce = DefaultConversionsAtOnce;
bool SplitByCopy = false;
bool KeepTree = false;
std::int32_t PauseMilliseconds = DefaultPauseMilliseconds;
std::int32_t PauseLevelDb = DefaultPauseLevelDb;
std::int32_t MinPieceSeconds = DefaultMinPieceSeconds;

void ApplyPauseOptions(SplitMode& mode)
{
    // Stored in milliseconds and handed on in seconds, so the default 2000 becomes 2.0.
    mode.pauseSeconds = PauseMilliseconds / 1000.0;
    mode.pauseLevelDb = PauseLevelDb;
    mode.minPieceSeconds = MinPieceSeconds;
}

std::int16_t ExistingOutputsChoice = ExistingOverwrite;
std::string NameTemplate;

OutputNaming StoredOutputNaming()
{
    // Any stored value other than 1 or 2 falls back to overwriting.
    return {NameTemplate, ExistingOutputsChoice == ExistingSkip       ? ExistingOutputs::Skip
                          : ExistingOutputsChoice == ExistingKeepBoth ? ExistingOutputs::KeepBoth
                                                                      : ExistingOutputs::Overwrite};
}

int LogicalCores()
{
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf returns -1 on failure, and any result of 1 or less gives 1; larger counts are capped
    // at 1024.
    return cores > 1 ? static_cast<int>(std::min(cores, 1024L)) : 1;
}

int UsableConversionsAtOnce(std::int32_t stored)
{
    // A stored 0 or a negative value becomes 1, and a value above the core count becomes that
    // count: with 8 cores, 12 becomes 8.
    return std::clamp<int>(stored, 1, LogicalCores());
}

} // namespace brisquel
