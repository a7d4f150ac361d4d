#include "engine/converter_path.h"

#include <cctype>

#include "input/get_file.h"

namespace brisquel {

std::string ConverterFilePath(std::string_view path)
{
    if (path.empty() || path.front() == PathSeparator)
        return std::string(path);
#ifdef _WIN32
    // A drive's path ("C:/...") is a file to the Windows converter, never a protocol.
    if (path.size() > 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':'
        && (path[2] == '/' || path[2] == '\\'))
        return std::string(path);
#endif
    const std::string_view first = path.substr(0, path.find(PathSeparator));
    if (path.front() == '-' || first.find(':') != std::string_view::npos)
        return std::string(".") + PathSeparator + std::string(path);
    return std::string(path);
}

} // namespace brisquel
