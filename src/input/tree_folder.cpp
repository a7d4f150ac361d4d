#include "input/tree_folder.h"

#include "input/get_file.h"

namespace brisquel {

std::string SearchedSubfolder(const std::string& searched, const std::string& found)
{
    // SearchFolder joins the searched folder, stripped of its trailing separators, and the
    // names below it with one separator each.
    std::string prefix = searched;
    while (!prefix.empty() && prefix.back() == PathSeparator)
        prefix.pop_back();
    prefix += PathSeparator;
    if (!found.starts_with(prefix))
        return {};
    const std::string below = found.substr(prefix.size());
    const std::size_t last = below.rfind(PathSeparator);
    return last == std::string::npos ? std::string() : below.substr(0, last);
}

} // namespace brisquel
