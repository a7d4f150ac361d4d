/*
 * Makes and removes one run's private folder. The constructor builds it step by step, stops at the
 * first failure with error() set and deletes any half-made folder; path() is set only at the very
 * end. The destructor deletes whatever path() names.
 */
#include "cli/run_folder.h"

#include "engine/command_lines.h"
#include "input/delete_folder_tree.h"
#include "input/scratch_folder.h"
#include "platform/run_folders.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace brisquel {

RunFolder::RunFolder(const std::string& parentFolder, const std::string& converter)
    // Short enough for the kernel's 15-character process name, so the process list shows it
    // whole; the process id keeps runs of the same user apart.
    : m_converterName("bqconv-" + std::to_string(getpid()))
{
    if (!CreateScratchFolder(parentFolder)) {
        m_error = "cannot make " + parentFolder + ": " + std::strerror(errno);
        return;
    }
    // What killed runs left.
    RemoveDeadRunFolders(parentFolder);
    // mkdtemp fills in the X's in place, so pattern then names the folder it made, such as
    // cli-4242-a1B2c3 under the parent.
    std::string pattern = parentFolder + "/cli-" + std::to_string(getpid()) + "-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        m_error = "cannot make a folder in " + parentFolder + ": " + std::strerror(errno);
        return;
    }
    if (!m_lock.take(pattern)) {
        m_error = "cannot lock the folder " + pattern + ": " + std::strerror(errno);
        DeleteFolderTree(pattern, {});
        return;
    }
    const std::string data = pattern + "/data";
    // The data folder is private to the user (0700); the link carries this run's converter name
    // and leads to the resolved converter.
    if (mkdir(data.c_str(), 0700) != 0 || symlink(converter.c_str(), (data + "/" + m_converterName).c_str()) != 0) {
        m_error = "cannot link the converter in " + data + ": " + std::strerror(errno);
        DeleteFolderTree(pattern, {});
        return;
    }
    m_path = std::move(pattern);
}

RunFolder::~RunFolder()
{
    if (!m_path.empty())
        DeleteFolderTree(m_path, {});
}

std::string RunFolder::scratchFolder() const
{
    return m_path + "/tmp";
}

std::string ResolvedConverter(const std::string& programFolder)
{
    const std::string link = programFolder + "/data/" + DefaultConverterName;
    char resolved[PATH_MAX];
    // realpath follows the link to the real file; a missing link or a target that cannot be run
    // gives an empty result.
    if (!realpath(link.c_str(), resolved) || access(resolved, X_OK) != 0)
        return {};
    return resolved;
}

} // namespace brisquel
