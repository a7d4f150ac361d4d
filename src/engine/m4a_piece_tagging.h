#pragma once

#include "engine/piece_replacement.h"
#include "input/given_cut.h"

#include <string>
#include <string_view>
#include <vector>

namespace brisquel {

// Gives the M4A piece at `piece` (its index before its media, as the conversion writes it)
// the items that a tag run of the converter would write, without the run: ConverterItemList
// of `own`, the piece's items, the `removed` keys and `picture`. Only the item list changes;
// the chunk offsets of every track move by what it grew or shrank, and the media is copied
// as it is. The piece is replaced by the copy.
// LeftToRun where the run could write anything else (see ConverterItemList), and where the
// piece is not one index (with its items alone in its user data) before its media.
// Failed, with `error` set, when the copy could not be written or replace the piece.
OwnTagging TagM4aPiece(const std::string& piece, const PieceTags& own, const std::vector<std::string>& removed,
                       std::string_view picture, std::string& error);

} // namespace brisquel
