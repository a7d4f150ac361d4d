#pragma once

#include <string>

namespace brisquel {

// The folder of `found`, a path SearchFolder gave for `searched`, relative to `searched`:
// "week 1" for "lectures/week 1/intro.wav" found in "lectures"; empty for a file directly in
// it, or for a path that does not lie below it.
std::string SearchedSubfolder(const std::string& searched, const std::string& found);

} // namespace brisquel
