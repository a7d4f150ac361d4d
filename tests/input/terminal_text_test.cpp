#include "input/terminal_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace brisquel {
namespace {

struct EscapeCase
{
    const char* name;
    std::string text;
    std::size_t columns;
    std::string shown;
};

void PrintTo(const EscapeCase& c, std::ostream* out)
{
    *out << c.name;
}

class TerminalTextTest : public testing::TestWithParam<EscapeCase>
{
};

// Nothing that reaches the terminal can retitle, clear or move it, and a cut line never
// ends inside an escape or a character.
TEST_P(TerminalTextTest, ShowsControlsAsEscapes)
{
    const std::string shown = TerminalText(GetParam().text, GetParam().columns);
    EXPECT_EQ(shown, GetParam().shown);
    for (const char c : shown)
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) << "raw control in " << shown;
}

constexpr std::size_t All = static_cast<std::size_t>(-1);

INSTANTIATE_TEST_SUITE_P(Cases, TerminalTextTest, testing::Values(
    EscapeCase{"PlainName", "/music/a.mp3", All, "/music/a.mp3"},
    EscapeCase{"TitleSequence", "\x1b]0;owned\x07x.wav", All, "\\033]0;owned\\ax.wav"},
    EscapeCase{"ClearScreen", "a\x1b[2Jb", All, "a\\033[2Jb"},
    EscapeCase{"CarriageReturnAndNewline", "a\rb\nc\td", All, "a\\rb\\nc\\td"},
    EscapeCase{"Delete", "a\x7f" "b", All, "a\\177b"},
    // U+009B is a one-character CSI for terminals that take 8-bit controls.
    EscapeCase{"C1Control", "a\xc2\x9b" "2J", All, "a\\302\\2332J"},
    EscapeCase{"ValidUtf8Stays", "Gr\xc3\xb6\xc3\x9f" "e \xe9\x9f\xb3\xe6\xa5\xbd \xf0\x9f\x8e\xb5", All,
               "Gr\xc3\xb6\xc3\x9f" "e \xe9\x9f\xb3\xe6\xa5\xbd \xf0\x9f\x8e\xb5"},
    EscapeCase{"InvalidUtf8", "a\xff\xc3(b\xe9\x9f", All, "a\\377\\303(b\\351\\237"},
    // Doubled, so that a name holding "\033" is told from one holding ESC.
    EscapeCase{"Backslash", "a\\033", All, "a\\\\033"},
    EscapeCase{"CutBeforeAnEscape", "abc\x1b[2J", 5, "abc"},
    EscapeCase{"CutAfterAWholeEscape", "ab\x1b[2J", 7, "ab\\033["},
    EscapeCase{"CutCountsCharactersNotBytes", "\xc3\xa9\xc3\xa9\xc3\xa9", 2, "\xc3\xa9\xc3\xa9"},
    EscapeCase{"CutNeverSplitsAByteEscape", "a\xff\xff", 6, "a\\377"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace brisquel
