#pragma once

#include "input/given_cut.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisquel {

// The item list (the body of an M4A file's ilst box) that the converter's iPod writer gives
// a piece when a tag run copies it: its own items in their fixed order, each from `own` (the
// run's metadata file, in order) where that names it, else the piece's `items` (the body of
// its own ilst) as they are but for a tempo, which the run cannot read back; the `removed`
// keys left out, `picture` (JPEG or PNG, may be empty) as the cover. Nothing where the run
// could write anything else: an item the writer does not write, a value it would read
// otherwise than as written (an empty one, a number that is not plain digits), a cover the
// piece holds, an encoding tool that is not the converter's own.
std::optional<std::string> ConverterItemList(const PieceTags& own, const std::vector<std::string>& removed,
                                             std::string_view items, std::string_view picture);

} // namespace brisquel
