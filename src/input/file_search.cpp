#include "input/file_search.h"

#include "input/get_file.h"
#include "input/natural_order.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisquel {
namespace {

enum class EntryKind { File, Folder, Other };

EntryKind KindOf(int folderFd, const dirent& entry)
{
    switch (entry.d_type) {
    case DT_REG:
        return EntryKind::File;
    case DT_DIR:
        return EntryKind::Folder;
    case DT_LNK:
    case DT_UNKNOWN:
        break;
    default:
        return EntryKind::Other;
    }
    struct stat info {};
    if (::fstatat(folderFd, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return EntryKind::Other;
    if (S_ISDIR(info.st_mode))
        return EntryKind::Folder;
    if (S_ISREG(info.st_mode))
        return EntryKind::File;
    // A link: a file behind it is queued like the file; a folder behind it is not entered
    // (nor queued).
    if (S_ISLNK(info.st_mode) && ::fstatat(folderFd, entry.d_name, &info, 0) == 0 && S_ISREG(info.st_mode))
        return EntryKind::File;
    return EntryKind::Other;
}

struct Listing
{
    std::vector<std::string> files;
    std::vector<std::string> subFolders;
};

// The names of one folder's files and sub-folders, each in name order.
Listing ListOpened(int folderFd, const std::function<void()>& yield)
{
    Listing found;
    DIR* listing = ::fdopendir(folderFd);
    if (!listing) {
        ::close(folderFd);
        return found;
    }
    bool first = true;
    while (const dirent* entry = ::readdir(listing)) {
        if (!first && yield) {
            yield();
            yield();
        }
        first = false;
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        switch (KindOf(::dirfd(listing), *entry)) {
        case EntryKind::Folder:
            found.subFolders.emplace_back(entry->d_name);
            break;
        case EntryKind::File:
            found.files.emplace_back(entry->d_name);
            break;
        case EntryKind::Other:
            break;
        }
    }
    ::closedir(listing);
    const auto byName = [](const std::string& a, const std::string& b) { return NaturalLess(a, b); };
    std::sort(found.files.begin(), found.files.end(), byName);
    std::sort(found.subFolders.begin(), found.subFolders.end(), byName);
    return found;
}

} // namespace

void SearchFolder(const std::string& folder, std::vector<std::string>& list,
                  const std::function<void()>& yield)
{
    // The chosen folder itself may be a link: the user picked it.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // A root such as "/" already ends with the separator that joins its entries.
    std::string prefix = folder;
    while (!prefix.empty() && prefix.back() == PathSeparator)
        prefix.pop_back();
    // A stack of folders still to search, the next on top: a deep tree costs memory, not
    // the call stack, and only one folder is open at a time.
    std::vector<std::string> pending;
    int nextFd = fd;
    std::string next = prefix;
    for (;;) {
        Listing found = ListOpened(nextFd, yield);
        for (const std::string& name : found.files)
            list.push_back(next + PathSeparator + name);
        for (auto sub = found.subFolders.rbegin(); sub != found.subFolders.rend(); ++sub)
            pending.push_back(next + PathSeparator + *sub);
        nextFd = -1;
        while (nextFd < 0 && !pending.empty()) {
            next = std::move(pending.back());
            pending.pop_back();
            // O_NOFOLLOW: a sub-folder that was swapped for a link since it was listed is
            // not entered either.
            nextFd = ::open(next.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (nextFd < 0)
            return;
    }
}

} // namespace brisquel
