#pragma once

#include "engine/split_plan.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisquel {

// A fixed level finds no pause under a noise floor (tape hiss, a room): then the level is
// this far above the quietest stretch the file has.
inline constexpr double FloorMarginDb = 6.0;
// A floor louder than this is no floor of pauses but of the sound itself.
inline constexpr double LoudestFloorDb = -20.0;

// What one pause-finding run of the converter told.
struct PauseScan
{
    std::vector<Pause> pauses;
    // The file's noise floor (its quietest short stretch), when the run measured one.
    std::optional<double> floorDb;
};

// Reads the converter's output of a pause-finding run: its silence_start and silence_end
// lines, and the noise floor it measured. A pause still open at the end ends at the last
// time the converter reported. Only the pauses are kept, whatever the output's length.
PauseScan ReadPauseScan(std::string_view outputs);

// The converter run that finds the pauses of `input`'s first audio stream, mixed to one
// channel, at least `shortest` seconds long and quieter than `levelDb`, decoding nothing but
// that stream and writing nothing. With `measureFloor` the same run measures the noise floor.
std::string PauseCommandLine(const std::string& programFolder, const std::string& input, double levelDb,
                             double shortest, bool measureFloor, const std::string& converterName);

// The level of a second run when the first, at `levelDb`, found no pause at least `needed`
// long: the floor plus FloorMarginDb, when the floor is measured, above the level's reach
// and no louder than LoudestFloorDb. Nothing when a second run would not find more.
std::optional<double> FloorLevel(const PauseScan& first, double levelDb, double needed);

// The shortest pause a mode's map must hold.
double ShortestPause(const SplitMode& mode);

} // namespace brisquel
