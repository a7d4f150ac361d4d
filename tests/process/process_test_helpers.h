#pragma once

#include "started_process.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace brisquel::test {

// An image name that no other program on the machine uses: "bq" + this process's id + `tail`
// ("bq4242.exe" for ".exe"). The end of a run and the process list go by name system-wide,
// and other test runs may start or end processes named conv.exe at any moment.
std::string PrivateImageName(const std::string& tail = ".exe");

// The children of this process that are alive now, with their comm.
struct ChildInfo
{
    pid_t pid;
    std::string comm;
};
std::vector<ChildInfo> LiveChildren();

// The number of descriptors this process holds open.
int OpenDescriptorCount();

} // namespace brisquel::test
