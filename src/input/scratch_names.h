#pragma once

#include <string>
#include <unordered_map>

namespace brisquel {

// The number from which the next temporary copy of a base name looks for a free name
// ("x (n).tmp"), one past the last one taken. Without it, the n-th copy of one base name
// would try n - 1 taken names first, and a drop of thousands of same-named files would
// take quadratic time.
class ScratchNames
{
public:
    int& next(const std::string& folder, const std::string& base);

private:
    std::unordered_map<std::string, int> m_next;
};

} // namespace brisquel
