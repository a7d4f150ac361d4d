#include "input/natural_order.h"

#include <algorithm>

namespace brisquel {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

char Folded(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// <0, 0 or >0 as the run of digits at the front of `a` is worth less, as much or more than
// the one at the front of `b`; both runs are taken off.
int CompareNumbers(std::string_view& a, std::string_view& b)
{
    auto take = [](std::string_view& text) {
        std::size_t end = 0;
        while (end < text.size() && IsDigit(text[end]))
            ++end;
        std::string_view run = text.substr(0, end);
        text.remove_prefix(end);
        // Leading zeros add nothing to the value; any length of digits compares.
        return run.substr(std::min(run.find_first_not_of('0'), run.size()));
    };
    const std::string_view x = take(a);
    const std::string_view y = take(b);
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

} // namespace

bool NaturalLess(std::string_view a, std::string_view b)
{
    const std::string_view wholeA = a;
    const std::string_view wholeB = b;
    while (!a.empty() && !b.empty()) {
        if (IsDigit(a.front()) && IsDigit(b.front())) {
            if (const int order = CompareNumbers(a, b); order != 0)
                return order < 0;
            continue;
        }
        const unsigned char x = static_cast<unsigned char>(Folded(a.front()));
        const unsigned char y = static_cast<unsigned char>(Folded(b.front()));
        if (x != y)
            return x < y;
        a.remove_prefix(1);
        b.remove_prefix(1);
    }
    if (a.empty() != b.empty())
        return a.empty();
    return wholeA < wholeB;
}

} // namespace brisquel
