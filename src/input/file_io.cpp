/*
 * POSIX helpers that read or write whole files and go on after EINTR; ReadBoundedFile opens
 * through OpenRegularFile, so it never reads a pipe or device.
 */
#include "input/file_io.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisquel {

int OpenRegularFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int ReadBoundedFile(const std::string& path, std::size_t limit, std::string& bytes)
{
    // A folder opens and stats without error, leaving errno 0, which is then reported as EINVAL.
    errno = 0;
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return errno != 0 ? errno : EINVAL;
    char buffer[65536];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
        if (got > 0)
            bytes.append(buffer, static_cast<std::size_t>(got));
        // Checked after each read, so bytes may end up to one 65536-byte read beyond the limit
        // before EFBIG is returned.
        if (bytes.size() > limit)
            break;
    }
    const int error = got < 0 ? errno : bytes.size() > limit ? EFBIG : 0;
    ::close(fd);
    return error;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        // A write that puts 0 bytes counts as failure too, so the loop cannot spin.
        if (put <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

} // namespace brisquel
