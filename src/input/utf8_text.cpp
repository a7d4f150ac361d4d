/*
 * Byte-level helpers for UTF-8 and ASCII text, with DecodeUtf8 at the core. FirstCharacters and
 * IsUtf8 step through text with it, so an invalid byte counts as one character of its own, while
 * LastCharacters walks back over continuation bytes without decoding. The trimming, case and
 * replacement helpers work byte by byte and leave non-ASCII bytes alone.
 */
#include "input/utf8_text.h"

#include <algorithm>

namespace brisquel {
namespace {

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos)
{
    // pos must be below text.size(); the lead byte alone fixes the sequence length and the
    // smallest value it may encode.
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        // Leads F5 to F7 pass here and are refused below as above U+10FFFF; F8 to FF, and a
        // continuation byte as lead, fall to the else.
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        ++pos;
        return std::nullopt;
    }
    if (text.size() - pos < length) {
        ++pos;
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(byte)) {
            ++pos;
            return std::nullopt;
        }
        // Each continuation adds six bits: C3 A9 gives 3 << 6 | 0x29 = 0xE9.
        value = (value << 6) | (byte & 0x3F);
    }
    // An overlong form, such as C0 80 for U+0000, decodes below smallest and is refused.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++pos;
        return std::nullopt;
    }
    pos += length;
    return value;
}

bool IsUtf8(std::string_view bytes)
{
    for (std::size_t pos = 0; pos < bytes.size();) {
        if (!DecodeUtf8(bytes, pos))
            return false;
    }
    return true;
}

void AppendUtf8(std::string& text, char32_t cp)
{
    if (cp < 0x80) {
        text += static_cast<char>(cp);
    } else if (cp < 0x800) {
        text += static_cast<char>(0xC0 | (cp >> 6));
        text += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC becomes E0|2 = E2, 80|2 = 82, 80|2C = AC.
        text += static_cast<char>(0xE0 | (cp >> 12));
        text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (cp >> 18));
        text += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string_view FirstCharacters(std::string_view text, std::size_t count)
{
    std::size_t pos = 0;
    // An invalid byte moves pos on by one, so it counts as one character; count 0 gives an empty
    // view.
    for (std::size_t n = 0; n < count && pos < text.size(); ++n)
        DecodeUtf8(text, pos);
    return text.substr(0, pos);
}

std::string_view LastCharacters(std::string_view text, std::size_t count)
{
    // Counting lead bytes from the end keeps a character whole; text that is not valid
    // UTF-8 still gives some tail, never a crash.
    std::size_t pos = text.size();
    for (std::size_t n = 0; n < count && pos > 0; ++n) {
        --pos;
        while (pos > 0 && IsContinuation(static_cast<unsigned char>(text[pos])))
            --pos;
    }
    return text.substr(pos);
}

std::string_view TrimSpaces(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    // All spaces, or empty text, gives an empty view.
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // CR is removed only at the end, where a CRLF line leaves it.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::string UpperAscii(std::string_view text)
{
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    // The size check comes first, because std::equal with three iterators reads as many bytes of b
    // as a has.
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return upper(x) == upper(y); });
}

std::string ReplaceWithSpaces(std::string_view text, std::string_view characters)
{
    std::string result(text);
    for (char& c : result) {
        if (characters.find(c) != std::string_view::npos)
            c = ' ';
    }
    return result;
}

} // namespace brisquel
