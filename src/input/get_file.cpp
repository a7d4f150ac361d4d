/*
 * Splits paths at PathSeparator and tests existence with stat on the code page's narrowed form of
 * the path.
 */
#include "input/get_file.h"

#include <sys/stat.h>

namespace brisquel {
namespace {

// The narrowed path is what is tested, so a name the code page cannot carry names nothing.
bool NarrowStat(std::string_view path, const CodePage& codePage, struct stat& info)
{
    const std::string narrowed = codePage.narrow(path);
    // An empty narrowing, or one holding a NUL that would cut the C string short, is reported as
    // naming nothing.
    return !narrowed.empty() && narrowed.find('\0') == std::string::npos
        && ::stat(narrowed.c_str(), &info) == 0;
}

} // namespace

std::string GetFileName(std::string_view path)
{
    const auto slash = path.rfind(PathSeparator);
    // slash + 1 skips the separator, so a path ending in "/" gives "".
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string GetBaseName(std::string_view path)
{
    const std::string name = GetFileName(path);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

bool FileExists(std::string_view path, const CodePage& codePage)
{
    struct stat info {};
    // stat follows links, so a link to a folder is not a file here.
    return NarrowStat(path, codePage, info) && !S_ISDIR(info.st_mode);
}

bool FolderExists(std::string_view path, const CodePage& codePage)
{
    struct stat info {};
    return NarrowStat(path, codePage, info) && S_ISDIR(info.st_mode);
}

} // namespace brisquel
