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
// A level closer than this to the file's loudness (RMS) would take the sound itself for a pause.
inline constexpr double LoudnessMarginDb = 3.0;

// What one pause-finding run of the converter told.
struct PauseScan
{
    std::vector<Pause> pauses;
    // The file's noise floor (the quietest peak of its 50 ms stretches) and its loudness
    // (RMS), when the run measured them.
    std::optional<double> floorDb;
    std::optional<double> loudnessDb;
};

// Reads the converter's output of a pause-finding run: its silence_start and silence_end
// lines, and the noise floor it measured. A pause still open at the end ends at the last
// time the converter reported. Only the pauses are kept, whatever the output's length.
PauseScan ReadPauseScan(std::string_view outputs);

// The converter run that finds the pauses of `input`'s first audio stream, mixed to one
// channel, at least `shortest` seconds long and quieter than `levelDb`, decoding nothing but
// that stream and writing nothing.
std::string PauseCommandLine(const std::string& programFolder, const std::string& input, double levelDb,
                             double shortest, const std::string& converterName);

// The run that measures the noise floor and the loudness of the same mix, only where a fixed
// level found no pause: it costs more than finding the pauses.
std::string FloorCommandLine(const std::string& programFolder, const std::string& input,
                             const std::string& converterName);

// Whether the scan holds a pause at least `needed` long.
bool FoundPause(const PauseScan& scan, double needed);

// The level to look for pauses at where `levelDb` found none, from the floor run's scan: the
// floor plus FloorMarginDb, when both are measured, the floor lies above the level's reach
// and the new level stays LoudnessMarginDb below the loudness. Nothing when another run at
// it would find no more.
std::optional<double> FloorLevel(const PauseScan& floor, double levelDb);

// The shortest pause a mode's map must hold.
double ShortestPause(const SplitMode& mode);

} // namespace brisquel
