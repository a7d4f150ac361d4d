/*
 * Removes run folders left behind by dead brisquel-cli runs, and lets a live run hold its own
 * folder. RunLock::take creates and locks a folder's lock file. RemoveDeadRunFolders lists a
 * parent folder, keeps only well-named real folders owned by this user, and asks RunOf whether
 * each one's run is gone. A gone folder is deleted while RunOf's lock is still held, and that lock
 * is closed afterwards.
 */
#include "platform/run_folders.h"

#include "input/delete_folder_tree.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisquel {
namespace {

constexpr std::string_view Prefix = "cli-";
constexpr char LockName[] = "/lock";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlphanumeric(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

enum class Run { Live, Gone };

// `lock` is left open on the folder's lock when the run is gone, so that no one else takes
// the folder while it is removed.
Run RunOf(const std::string& folder, std::string_view name, int& lock)
{
    // O_NOFOLLOW: a lock that is a link fails to open, and any failure other than ENOENT counts as
    // live, so the folder is left alone.
    lock = ::open((folder + LockName).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (lock < 0) {
        if (errno != ENOENT)
            return Run::Live;
        // Made a moment ago and not locked yet, or never locked: its process tells.
        const std::string_view pid = name.substr(Prefix.size(), name.find('-', Prefix.size()) - Prefix.size());
        struct stat info {};
        return ::stat(("/proc/" + std::string(pid)).c_str(), &info) == 0 ? Run::Live : Run::Gone;
    }
    // Taking the lock without waiting means no live run holds it; the descriptor stays open for
    // the caller.
    if (::flock(lock, LOCK_EX | LOCK_NB) == 0)
        return Run::Gone;
    ::close(lock);
    lock = -1;
    return Run::Live;
}

} // namespace

RunLock::~RunLock()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool RunLock::take(const std::string& folder)
{
    // Close-on-exec: a converter that outlived the run must not keep its folder alive.
    m_descriptor = ::open((folder + LockName).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_descriptor < 0)
        return false;
    if (::flock(m_descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(m_descriptor);
        m_descriptor = -1;
        // errno is restored because close may change it, and callers read errno after a false
        // return.
        errno = error;
        return false;
    }
    return true;
}

bool IsRunFolderName(std::string_view name)
{
    if (!name.starts_with(Prefix))
        return false;
    name.remove_prefix(Prefix.size());
    const std::size_t dash = name.find('-');
    // After the prefix this needs 1 to 10 characters before the dash and exactly six after it:
    // "1234-ab12cd" has its dash at 4 and a length of 11, which is 4 + 7.
    if (dash == 0 || dash == std::string_view::npos || dash > 10 || name.size() != dash + 7)
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Before the dash every character must be a digit, and after it a letter or digit; the
        // dash itself is not checked.
        if (i < dash ? !IsDigit(name[i]) : i > dash && !IsAlphanumeric(name[i]))
            return false;
    }
    return true;
}

void RemoveDeadRunFolders(const std::string& parent)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(parent.c_str()), &::closedir);
    if (!listing)
        return;
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::string_view name = entry->d_name;
        if (!IsRunFolderName(name))
            continue;
        const std::string folder = parent + "/" + std::string(name);
        struct stat info {};
        // lstat does not follow a link, so a link named like a run folder is skipped.
        if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        int lock = -1;
        if (RunOf(folder, name, lock) == Run::Gone)
            DeleteFolderTree(folder, {});
        // Closed only after the deletion, so the lock stays held for the whole removal.
        if (lock >= 0)
            ::close(lock);
    }
}

} // namespace brisquel
