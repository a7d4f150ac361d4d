#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace brisquel {

// Text made inert for a terminal, as `ls -b` shows names: a backslash doubles, tab, newline,
// carriage return and the other C0 letters show as \t \n \r \a \b \v \f, every other control
// character (ESC, DEL, the C1 range) and every byte that is not UTF-8 as a three-digit octal
// escape (ESC is \033). Valid UTF-8 text stays as it is.
// At most `columns` characters are kept (an escape counts as its length); a cut falls
// between characters and escapes, never inside one.
std::string TerminalText(std::string_view text, std::size_t columns = std::numeric_limits<std::size_t>::max());

} // namespace brisquel
