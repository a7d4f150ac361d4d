#include "input/scratch_names.h"

namespace brisquel {

int& ScratchNames::next(const std::string& folder, const std::string& base)
{
    // A NUL cannot be part of a path, so folder and base cannot run into each other.
    return m_next.try_emplace(folder + '\0' + base, 1).first->second;
}

} // namespace brisquel
