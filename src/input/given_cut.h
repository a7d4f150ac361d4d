#pragma once

#include <string>
#include <utility>
#include <vector>

namespace brisquel {

// A piece's own tags beyond its title and number, as the converter names them
// ("artist", "composer", "ISRC" ...), in the order they were read.
using PieceTags = std::vector<std::pair<std::string, std::string>>;

// A cut the user, a cue sheet or a chapter mark gave, with the title (may be empty) and the
// tags of the piece it starts.
struct GivenCut
{
    double at = 0;
    std::string title;
    PieceTags tags = {};
    // The track's number on its sheet and the sheet's count of tracks, which number an
    // album's pieces across its files; 0: the piece is numbered by its place in its file.
    int number = 0;
    int count = 0;
};

} // namespace brisquel
