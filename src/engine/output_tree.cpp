/*
 * Builds the output folder path for each file and creates it level by level, reporting the first
 * level that fails with its path before the reason.
 */
#include "engine/output_tree.h"

#include "input/get_file.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace brisquel {

namespace {

// Lower-cases the first letter of the system's reason, giving e.g. "/music/out: permission
// denied".
std::string Failure(const std::string& folder, int error)
{
    std::string reason = std::strerror(error);
    if (!reason.empty())
        reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    return folder + ": " + reason;
}

} // namespace

std::string FileOutputFolder(const std::string& outputFolder, const std::string& subfolder)
{
    if (subfolder.empty())
        return outputFolder;
    // Exactly one separator follows the subfolder, so file names can be appended.
    return outputFolder + subfolder + (subfolder.ends_with(PathSeparator) ? "" : std::string(1, PathSeparator));
}

std::string MakeFolderPath(const std::string& folder)
{
    // The search starts at index 1 so that a leading separator does not produce an empty first
    // part; the final pass covers the whole path.
    for (std::size_t end = folder.find(PathSeparator, 1);; end = folder.find(PathSeparator, end + 1)) {
        const std::string part = folder.substr(0, end);
        struct stat info {};
        if (!part.empty() && mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
            return Failure(part, errno);
        // A file in the way leaves nothing to write into.
        if (!part.empty() && (stat(part.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)))
            return Failure(part, ENOTDIR);
        // Empty means every level exists as a folder.
        if (end == std::string::npos)
            return {};
    }
}

} // namespace brisquel
