#pragma once

#include <string_view>

namespace brisquel {

// The order a file manager lists names in: letters without regard to case (ASCII), runs
// of digits by their value, so "track 2" comes before "track 10" and "b0" before "B1".
// Names equal that way ("a1", "A01") are ordered by their bytes, so the order is total.
bool NaturalLess(std::string_view a, std::string_view b);

} // namespace brisquel
