#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brisquel {

// A regular file (or a link to one) open for reading, or -1. It is opened without
// blocking, so a pipe or device standing where a file was expected cannot stall the window.
int OpenRegularFile(const std::string& path);

// Appends the whole of the regular file at `path` to `bytes`, going on after interrupted
// reads: 0 once it is read, EFBIG as soon as `bytes` would pass `limit`, else the errno of the
// open (EINVAL where there is none, as for a folder) or of the read.
int ReadBoundedFile(const std::string& path, std::size_t limit, std::string& bytes);

// Writes all of `bytes`, going on after interrupted writes; false when the file takes no
// more (a full disk, a size limit).
bool WriteAll(int fd, std::string_view bytes);

} // namespace brisquel
