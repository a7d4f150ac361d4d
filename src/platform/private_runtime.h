#pragma once

#include <string>

namespace brisquel {

// Where the single-instance lock and the hand-off socket live: never in a folder that another
// user may write to or owns. $XDG_RUNTIME_DIR when it is a folder of this user's that no one
// else may enter; otherwise (su, cron, ssh without a login session) the folder
// runtime-<host> beside the scratch folder, made private to the user and checked once made.
struct PrivateRuntime
{
    // Empty when no private folder can be had.
    std::string folder;
    // Then the folder that was tried, and why it cannot serve: errno of the failed step, or
    // 0 when it exists but is not the user's alone.
    std::string tried;
    int error = 0;
};

PrivateRuntime PrivateRuntimeFolder();

} // namespace brisquel
