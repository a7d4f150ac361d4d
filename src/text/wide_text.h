#pragma once

#include <string>
#include <string_view>

namespace brisquel {

// The program speaks UTF-8 everywhere; the Windows API speaks UTF-16. These two convert at
// that boundary. Invalid UTF-8 becomes U+FFFD, as an unpaired UTF-16 half does the other way.
std::wstring WideText(std::string_view utf8);
std::string Utf8Text(std::wstring_view wide);

} // namespace brisquel
