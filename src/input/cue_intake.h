#pragma once

#include "input/conversion_queue.h"
#include "input/cue_sheet.h"
#include "input/given_cut.h"
#include "input/queue_path.h"

#include <string>
#include <string_view>
#include <vector>

namespace brisquel {

// Whether the path names a cue sheet (".cue", any case).
bool IsCueSheetPath(std::string_view path);

// Each of the sheet's files with the cuts of its tracks: at INDEX 01, titled by the track,
// with the track's tags in the converter's names. A pregap (INDEX 00) belongs to the end of
// the track before it; the start of a file, up to its first track's INDEX 01, belongs to
// that track, as the track before it (if any) lies in another file. A file in which no track
// starts is one piece of the track that plays on into it.
std::vector<std::vector<GivenCut>> CueSheetCuts(const CueSheet& sheet);

// The tags that a track's piece carries.
PieceTags CueTrackTags(const CueSheet& sheet, const CueTrack& track);

struct CueSheetFile
{
    std::string audio;           // the sheet's FILE, found from the sheet's folder
    std::vector<GivenCut> cuts;
    std::string failure;         // why the audio cannot be converted; empty when it can
};

struct CueSheetReading
{
    std::vector<CueSheetFile> files;
    std::string error; // the sheet cannot be read or is refused: nothing is converted from it
};

// Reads the sheet at `readPath` (`sheetPath` is where the user found it, whose folder the
// sheet's file names start from), in `encoding` when one is given.
CueSheetReading ReadCueSheetFile(const std::string& readPath, const std::string& sheetPath, const std::string& encoding);

// One intake step's entries (a pick, a drop, a search, the terminal's inputs) with their cue
// sheets read: a sheet's entry stands for the audio files it names, one entry each with its
// cuts. With `cueBeside`, an audio file takes its cuts from a sheet in its folder that names
// it. An entry for a file that a sheet of the same step stands for is left out, so an album
// found with its sheet is not also converted whole.
std::vector<QueueEntry> ExpandCueSheets(std::vector<QueueEntry> entries, const IntakeContext& context, bool cueBeside);

} // namespace brisquel
