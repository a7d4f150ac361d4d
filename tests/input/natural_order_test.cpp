/*
 * Checks NaturalLess by sorting each row's names, given in reverse, back into the expected order.
 * Runs of digits compare by value, even past 64 bits; letters ignore case; a prefix comes first;
 * and ties such as 01 and 1 or Song and song fall back to bytes. Then every pair is checked to be
 * ordered one way only.
 */
#include "input/natural_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace brisquel {
namespace {

struct OrderRow
{
    const char* name;
    std::vector<std::string> names; // in the order expected
};

void PrintTo(const OrderRow& row, std::ostream* os)
{
    *os << row.name;
}

class NaturalOrderTest : public testing::TestWithParam<OrderRow>
{
};

TEST_P(NaturalOrderTest, SortsAsAFileManagerLists)
{
    const std::vector<std::string>& expected = GetParam().names;
    std::vector<std::string> names(expected.rbegin(), expected.rend());
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return NaturalLess(a, b); });
    EXPECT_EQ(names, expected);
    // Strict: nothing comes before itself, and a pair is ordered one way only.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // A sorted result alone does not prove a strict order, so irreflexivity and asymmetry are
        // checked for every pair.
        EXPECT_FALSE(NaturalLess(expected[i], expected[i])) << expected[i];
        for (std::size_t j = i + 1; j < expected.size(); ++j)
            EXPECT_FALSE(NaturalLess(expected[j], expected[i])) << expected[j] << " / " << expected[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Names, NaturalOrderTest, testing::Values(
    OrderRow{"numbers_by_value_and_case_ignored", {"a2", "a10", "b0", "B1", "track 2", "track 10"}},
    OrderRow{"leading_zeros_and_long_runs",
             {"01", "1", "002", "9", "10", "99999999999999999999", "100000000000000000000"}},
    OrderRow{"prefix_first_and_case_ties_by_bytes", {"Song", "song", "song 1", "song.mp3", "songs"}},
    OrderRow{"other_bytes_as_they_are", {"", "1a", "_", "a", "b", "z", "\xc3\xa9"}}),
    [](const testing::TestParamInfo<OrderRow>& info) { return std::string(info.param.name); });

} // namespace
} // namespace brisquel
