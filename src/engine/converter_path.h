#pragma once

#include <string>
#include <string_view>

namespace brisquel {

// A file path as the converter must be given it to take it for a plain file: a relative
// path that begins with "-" would be read as an option (and "-" alone as standard input),
// and one whose first part holds a ":" as a protocol ("pipe:0", "concat:a|b"). Both get
// "./" in front; every other path comes back as it is.
std::string ConverterFilePath(std::string_view path);

} // namespace brisquel
