#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brisquel {

// Decodes the code point that starts at `pos` and moves `pos` past it. An invalid sequence
// (a stray or missing continuation byte, an overlong form, a surrogate, a value above
// U+10FFFF) gives nullopt and moves `pos` on by one byte.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos);

// Whether all of `bytes` is valid UTF-8 in DecodeUtf8's sense.
bool IsUtf8(std::string_view bytes);

void AppendUtf8(std::string& text, char32_t codePoint);

// The first / last `count` characters (code points) of UTF-8 text; the whole text when it is
// shorter.
std::string_view FirstCharacters(std::string_view text, std::size_t count);
std::string_view LastCharacters(std::string_view text, std::size_t count);

// Leading and trailing spaces removed (spaces only, as the rules of the queue mean it).
std::string_view TrimSpaces(std::string_view text);

// Leading spaces and tabs, and trailing ones with a line's CR, removed: the blanks around a
// line's fields in the lists that users write.
std::string_view TrimBlanks(std::string_view text);

// ASCII letters upper-cased; every other byte as it is.
std::string UpperAscii(std::string_view text);

// Whether two texts are the same with ASCII letters compared without case, as the converter
// compares tag keys; every other byte as it is.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);

// Every byte of `text` found in `characters` becomes a space.
std::string ReplaceWithSpaces(std::string_view text, std::string_view characters);

} // namespace brisquel
