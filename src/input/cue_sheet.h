#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brisquel {

// Bounds that keep a crafted sheet small: a real one stays far below each.
inline constexpr std::size_t MaxCueSheetBytes = 1024 * 1024;
inline constexpr std::size_t MaxCueLineBytes = 4096;
inline constexpr int MaxCueTracks = 99;
inline constexpr int MaxCueFiles = 99;
inline constexpr int MaxCueRemarks = 64; // per disc and per track

using CueRemarks = std::vector<std::pair<std::string, std::string>>;

struct CueTrack
{
    int number = 0;
    int file = 0;                 // the FILE its INDEX 01 lies in
    double start = 0;             // INDEX 01, seconds into that file
    std::optional<double> pregap; // INDEX 00, seconds into the file it lies in
    std::string title;
    std::string performer;
    std::string songwriter;
    std::string isrc;
    CueRemarks remarks; // REM name value, names upper-cased
};

struct CueSheet
{
    std::string title;
    std::string performer;
    std::string songwriter;
    std::string catalog;
    CueRemarks remarks;
    std::vector<std::string> files; // as the sheet names them
    std::vector<CueTrack> tracks;   // in the sheet's order, numbers ascending
};

struct CueSheetResult
{
    CueSheet sheet;
    std::string error; // "line N: ..." when the sheet is refused; empty when it was read
};

// Reads a cue sheet's text (UTF-8). FLAGS, PREGAP, POSTGAP and commands it does not know are
// passed over; anything it cannot make sense of refuses the whole sheet.
CueSheetResult ParseCueSheet(std::string_view text);

// "mm:ss:ff" (75 frames a second; minutes may pass 99) in seconds.
std::optional<double> ParseCueTime(std::string_view text);

} // namespace brisquel
