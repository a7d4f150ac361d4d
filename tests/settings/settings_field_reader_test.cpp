/*
 * Checks how a single settings line yields its first field through ReadField, and how
 * SettingsFieldReader hands out one field per line until it returns nullopt.
 */
#include "settings/settings_field_reader.h"

#include <gtest/gtest.h>

namespace brisquel {
namespace {

TEST(SettingsFieldReaderTest, TheFieldAtTheStartOfALine)
{
    // A quoted field ends at its next quote or at the line end, and keeps commas and spaces. A
    // bare field loses its leading spaces and ends at a comma or trailing spaces, but a tab after
    // "7.5" stays.
    const struct
    {
        const char* line;
        const char* field;
    } cases[] = {
        {"\"7\"", "7"},
        {" \t\"a, b c\" , rest", "a, b c"},
        {"\"\"", ""},
        {"\"unterminated", "unterminated"},
        {"\"my\"dir\"", "my"},
        {"12  ", "12"},
        {"  12 , 13", "12"},
        {"7.5\t", "7.5\t"},
        {"a\"b", "a\"b"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadField(c.line), c.field) << c.line;
}

TEST(SettingsFieldReaderTest, EachFieldIsReadFromItsOwnLine)
{
    // The line ends here are "\r\n", "\n" and a lone '\r'. So "d\r\r\n" gives "d" and then an
    // empty line, and the unterminated "\"e" still gives "e".
    SettingsFieldReader reader("\"a\"x,\"b\"\r\nc\nd\r\r\n\"e");
    for (const char* expected : {"a", "c", "d", "", "e"})
        EXPECT_EQ(reader.next(), expected);
    EXPECT_EQ(reader.next(), std::nullopt);

    SettingsFieldReader empty("");
    EXPECT_EQ(empty.next(), std::nullopt);
    // A line end at the very end of the text yields no extra empty field.
    SettingsFieldReader oneLine("1\r\n");
    EXPECT_EQ(oneLine.next(), "1");
    EXPECT_EQ(oneLine.next(), std::nullopt);
}

} // namespace
} // namespace brisquel
