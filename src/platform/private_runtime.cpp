#include "platform/private_runtime.h"

#include "input/scratch_folder.h"
#include "platform/folders.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisquel {
namespace {

bool OwnAndClosed(const struct stat& info)
{
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// A home folder shared between machines must not share the lock: each host its own folder.
std::string HostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || !name[0])
        return "localhost";
    std::string safe(name);
    for (char& c : safe) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-'))
            c = '_';
    }
    return safe;
}

// Made if missing, then checked as it is: a real folder (no link), this user's, that no one
// else may enter; one of the user's own that is too open is closed first.
PrivateRuntime MadePrivate(const std::string& folder)
{
    PrivateRuntime result{{}, folder, 0};
    CreateScratchFolder(folder);
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        result.error = errno;
        return result;
    }
    struct stat info {};
    bool usable = ::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
    if (usable && (info.st_mode & 077) != 0)
        usable = ::fchmod(descriptor, 0700) == 0 && ::fstat(descriptor, &info) == 0 && OwnAndClosed(info);
    ::close(descriptor);
    // The folder above must be the user's too, or its owner could swap this one.
    struct stat above {};
    const std::string parent = folder.substr(0, folder.rfind('/'));
    usable = usable && ::lstat(parent.c_str(), &above) == 0 && S_ISDIR(above.st_mode)
          && above.st_uid == ::geteuid() && (above.st_mode & 022) == 0;
    if (usable)
        result.folder = folder;
    return result;
}

} // namespace

PrivateRuntime PrivateRuntimeFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
        struct stat info {};
        if (::stat(runtime, &info) == 0 && OwnAndClosed(info))
            return {runtime, {}, 0};
    }
    const std::string scratch = ScratchFolder();
    return MadePrivate(scratch.substr(0, scratch.rfind('/')) + "/runtime-" + HostName());
}

} // namespace brisquel
