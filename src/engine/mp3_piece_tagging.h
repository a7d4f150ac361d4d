#pragma once

#include "input/given_cut.h"

#include <string>
#include <string_view>

namespace brisquel {

enum class OwnTagging { Done, LeftToRun, Failed };

// Gives the encoded MP3 piece at `piece` (the converter's tag, then its frames and nothing
// else) the tag that a tag run of the converter would write, without the run: `own` (the
// run's metadata file, in order) before the tags the piece holds, the input's container
// keys left out, the converter's name as the encoder, and `picture` (JPEG or PNG, may be
// empty) as the front cover. The audio is copied as it is, and the piece replaced by the
// copy.
// LeftToRun where the run could write anything else: a tag the reader leaves to the probe,
// bytes that are not whole frames of one stream, a length header, a tag at the end.
// Failed, with `error` set, when the copy could not be written or replace the piece.
OwnTagging TagMp3Piece(const std::string& piece, const PieceTags& own, std::string_view picture, std::string& error);

} // namespace brisquel
