#pragma once

#include "input/given_cut.h"

#include <optional>
#include <string>
#include <string_view>

namespace brisquel {

// The ID3v2.3 tag that the converter's MP3 writer puts in front of a file whose tags are
// `tags` (keys as the converter names them, in its order) and whose front cover is `picture`
// (may be empty), byte for byte: its key names (title as TIT2, a YYYY-MM-DD date as TYER
// and TDAT, the rest as TXXX), ISO-8859-1 for ASCII text and UTF-16 for any other, the
// picture after the text, 10 bytes of padding. Nothing where that writer would write more
// or other than such frames: a creation time it rewrites, private frames, an empty key or
// value, text that is not UTF-8 or holds a NUL, a picture neither JPEG nor PNG.
std::optional<std::string> ConverterId3v23Tag(const PieceTags& tags, std::string_view picture);

} // namespace brisquel
