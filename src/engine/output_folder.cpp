#include "engine/output_folder.h"

#include "input/get_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisquel {

std::string PrepareOutputFolder(const std::string& folder)
{
    // Why the deepest folder that could not be made failed says more than the missing folder
    // itself: "Permission denied" for the parent rather than "No such file or directory".
    int madeError = 0;
    for (std::size_t slash = folder.find(PathSeparator, 1);; slash = folder.find(PathSeparator, slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
            madeError = errno;
        if (slash == std::string::npos)
            break;
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        return std::strerror(madeError != 0 ? madeError : errno);
    if (!S_ISDIR(info.st_mode))
        return std::strerror(ENOTDIR);
    // Asked as the converter will act: with this process's effective ids.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return std::strerror(errno);
    return {};
}

} // namespace brisquel
