#pragma once

#include "engine/piece_replacement.h"
#include "input/given_cut.h"

#include <string>
#include <vector>

namespace brisquel {

// Gives the Ogg Vorbis piece at `piece` the comments that a tag run of the converter would
// write, without the run: `own` (the run's metadata file, in order, a picture as its
// METADATA_BLOCK_PICTURE) before the comments the piece holds, the `removed` keys left out in
// their order, renamed as the converter's writer names them. The header pages are made anew
// as its writer makes them; the audio pages are kept, numbered on from them, the last marked
// as the stream's end. The piece is replaced by the copy.
// LeftToRun where the run could write anything else: comments the reader leaves to the probe
// or that name no encoder, a picture the piece holds, an empty value or one a metadata file
// cannot carry, another codec, pages that are not one whole, intact stream.
// Failed, with `error` set, when the copy could not be written or replace the piece.
OwnTagging TagVorbisPiece(const std::string& piece, const PieceTags& own, const std::vector<std::string>& removed,
                          std::string& error);

} // namespace brisquel
