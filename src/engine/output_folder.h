#pragma once

#include <string>

namespace brisquel {

// Makes the output folder, with every missing folder above it (as `mkdir -p` does), and
// checks that pieces can be made in it. Empty when the folder can be used; otherwise the
// system's reason ("Not a directory", "Permission denied", "Read-only file system").
std::string PrepareOutputFolder(const std::string& folder);

} // namespace brisquel
