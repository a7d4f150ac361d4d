#pragma once

#include "input/given_cut.h"

#include <string>
#include <string_view>
#include <vector>

namespace brisquel {

// Tags kept as the converter keeps them between reading and writing a file: keys compare
// without regard to ASCII case, and an entry that is replaced or removed gives its place to
// the last one. The order matters: a tag is written where its entry stands.

// Sets `key` to `value`: an entry already there leaves, and the new one goes last.
void SetTag(PieceTags& tags, std::string_view key, std::string_view value);

// Adds `key` last unless an entry has it already.
void AddTag(PieceTags& tags, std::string_view key, std::string_view value);

// Removes the entry of `key`, if any.
void RemoveTag(PieceTags& tags, std::string_view key);

// The tags a tag run gives a piece: those of its metadata file (`own`, in order), then the
// piece's own (`held`) where it has none of theirs, the `removed` keys left out in order.
PieceTags RunsTags(const PieceTags& own, const PieceTags& held, const std::vector<std::string>& removed);

} // namespace brisquel
