/*
 * Turns arbitrary bytes into text a terminal shows literally. TerminalText walks the input one
 * UTF-8 character at a time with DecodeUtf8, Shown picks each character's or stray byte's form,
 * and Octal builds the three-digit escapes. Output stops before the first piece that would overrun
 * the column budget.
 */
#include "input/terminal_text.h"

#include "input/utf8_text.h"

#include <optional>

namespace brisquel {
namespace {

std::string Octal(unsigned char byte)
{
    // Each digit takes three bits, high to low: DEL, 0x7F, gives 1, 7, 7 and so \177.
    return {'\\', static_cast<char>('0' + (byte >> 6)), static_cast<char>('0' + ((byte >> 3) & 7)),
            static_cast<char>('0' + (byte & 7))};
}

// How one character (or one stray byte) is shown.
std::string Shown(std::string_view bytes, std::optional<char32_t> c)
{
    if (!c)
        return Octal(static_cast<unsigned char>(bytes[0]));
    switch (*c) {
    case '\\': return "\\\\";
    case '\a': return "\\a";
    case '\b': return "\\b";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\v': return "\\v";
    case '\f': return "\\f";
    case '\r': return "\\r";
    default: break;
    }
    // A C1 character is escaped byte by byte: U+0085, bytes C2 85, becomes \302\205.
    if (*c < 0x20 || (*c >= 0x7f && *c < 0xa0)) {
        std::string escaped;
        for (const char byte : bytes)
            escaped += Octal(static_cast<unsigned char>(byte));
        return escaped;
    }
    return std::string(bytes);
}

} // namespace

std::string TerminalText(std::string_view text, std::size_t columns)
{
    std::string out;
    std::size_t used = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const std::optional<char32_t> c = DecodeUtf8(text, pos);
        const std::string piece = Shown(text.substr(start, pos - start), c);
        // A plain character takes one column, an escape its length.
        const std::size_t width = piece == text.substr(start, pos - start) ? 1 : piece.size();
        // used never exceeds columns, so this subtraction cannot wrap.
        if (columns - used < width)
            break;
        used += width;
        out += piece;
    }
    return out;
}

} // namespace brisquel
