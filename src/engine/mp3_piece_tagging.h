#pragma once

#include "engine/piece_replacement.h"
#include "input/given_cut.h"

#include <string>
#include <string_view>
#include <vector>

namespace brisquel {

// Gives the MP3 piece at `piece` (the converter's tag, then its frames and nothing else) the
// tag that a tag run of the converter would write, without the run: `own` (the run's
// metadata file, in order) before the tags the piece holds, the `removed` keys left out in
// their order, the converter's name as the encoder, and `picture` (JPEG or PNG, may be
// empty) as the front cover. The audio is copied as it is, and the piece replaced by the copy.
// A piece cut by stream copy has a `lengthHeader` in its first frame, which the run would
// write anew: the copy keeps it, with its frame and byte counts and seek table; its delay
// and padding are set afterwards either way. An encoded piece has none, as the run writes.
// LeftToRun where the run could write anything else: a tag the reader leaves to the probe,
// bytes that are not whole frames of one stream, a length header other than said, a tag at
// the end.
// Failed, with `error` set, when the copy could not be written or replace the piece.
OwnTagging TagMp3Piece(const std::string& piece, bool lengthHeader, const PieceTags& own,
                       const std::vector<std::string>& removed, std::string_view picture, std::string& error);

} // namespace brisquel
