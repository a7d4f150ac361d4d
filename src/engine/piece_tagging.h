#pragma once

#include "engine/input_tags.h"
#include "engine/piece_tags.h"
#include "engine/split_plan.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisquel {

class DOSOutputs;

// Pieces whose tags one run writes: each is an input and an output of its own, so more save
// start-ups and cost only open files.
inline constexpr std::size_t TaggedPiecesPerRun = 32;

// What a file's pieces take from their input besides the tags the converter copies onto
// each: the title their own ones are made from, and the picture they carry.
struct InputTagFacts
{
    std::string title;     // the input's title tag, else its file name without extension
    PieceTags tags;        // the input's own, as the probe or its header tells them
    // They are its audio stream's (Ogg): the converter copies them onto a piece's stream, and
    // a format that keeps its tags with the file must be given them.
    bool inStream = false;
    std::string coverPath; // where the picture is, or will be once the conversion ran; empty: none
    // Options that make the conversion write the input's attached picture to coverPath.
    std::string extractOption;
};

// `probe` is the probe's output, empty where none ran; then `headerTags` are the tags read
// from the input's header, if any, and their picture is written to `coverScratch` at once.
// The input's own picture goes before one beside it (`source`, the file the user queued).
InputTagFacts ReadInputTagFacts(const std::string& source, std::string_view probe,
                                const std::optional<InputTags>& headerTags, std::string_view extension,
                                const std::string& coverScratch);

struct TagJob
{
    std::string programFolder;
    std::string converterName;
    std::string extension;
    bool copied = false;
    // The tag files are written as this path followed by a number and ".txt".
    std::string scratchPrefix;
    InputTagFacts input;
    // The plan's pieces, for their titles and tags; empty for the clock's.
    std::vector<PlannedPiece> planned;
};

// The driver's tag step for one file's pieces: runs that copy each piece's audio into a file
// beside it with its title, track k/N, own tags and the picture, the input's tags kept, and
// then replace it (for MP3, Vorbis and M4A pieces mostly without the run, see nextRun). None
// for a format that holds no tags, or a file left whole with no picture to add.
class PieceTagging
{
public:
    PieceTagging(TagJob job, std::vector<std::string> pieces);
    ~PieceTagging();
    PieceTagging(const PieceTagging&) = delete;
    PieceTagging& operator=(const PieceTagging&) = delete;

    // The next run, its tag files written; nothing when every piece is done. MP3, Vorbis and
    // M4A pieces whose run's file is known to the byte are given it on the way, with no run.
    // `error` is set when a tag file or a tagged piece could not be written.
    std::optional<std::string> nextRun(std::string& error);
    // Where a conversion writes each piece as an output of its own, it can give each its tags
    // and no run is left: the options of every output, in the pieces' order. Nothing where
    // the runs are still needed: a picture goes with the pieces (it may not exist before the
    // conversion), the format keeps its tags with the stream, or a tag would not pass as an
    // option.
    std::optional<std::vector<std::string>> inConversion();
    // Replaces the pieces of the run nextRun gave by their tagged copies: the reason when
    // it could not, else empty.
    std::string read(const DOSOutputs& run, bool ran);

private:
    void removeTagFiles();
    PieceTagValues valuesOf(std::size_t index) const;
    // The input's tags a piece must not keep, in the order the run removes them.
    std::vector<std::string> removedKeys(const PieceTagValues& values) const;

    TagJob m_job;
    const TagFormat* m_format;
    std::vector<std::string> m_pieces;
    std::string m_pictureComment;
    std::string m_pictureBytes; // of a format that takes a picture stream
    bool m_picture = false;
    bool m_repairOnly = false; // the pieces take nothing of their own
    std::size_t m_next = 0;
    std::vector<std::string> m_running;
    std::vector<std::string> m_tagFiles;
};

} // namespace brisquel
