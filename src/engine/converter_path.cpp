#include "engine/converter_path.h"

#include "input/get_file.h"

namespace brisquel {

std::string ConverterFilePath(std::string_view path)
{
    if (path.empty() || path.front() == PathSeparator)
        return std::string(path);
    const std::string_view first = path.substr(0, path.find(PathSeparator));
    if (path.front() == '-' || first.find(':') != std::string_view::npos)
        return std::string(".") + PathSeparator + std::string(path);
    return std::string(path);
}

} // namespace brisquel
