#pragma once

#include <string>
#include <string_view>

namespace brisquel {

// A run folder of brisquel-cli is named cli-<process id>-<six letters or digits> and sits
// beside the window's scratch folder. Its run holds a lock on the file "lock" inside for as
// long as it lives, so a run that was killed leaves a folder whose lock is free: the lock,
// not the process id (which the system hands out again), tells a live run from a dead one.
class RunLock
{
public:
    RunLock() = default;
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    // Makes `folder`/lock and holds it until the object goes. False (errno set) when it cannot.
    bool take(const std::string& folder);

private:
    int m_descriptor = -1;
};

bool IsRunFolderName(std::string_view name);

// Removes the run folders in `parent` whose run is gone: only folders of that name, real
// folders (never through a link) owned by this user, whose lock is free. A folder without a
// lock file (one being made this instant) counts as live while its process id does.
void RemoveDeadRunFolders(const std::string& parent);

} // namespace brisquel
