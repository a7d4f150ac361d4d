/*
 * Reads and writes fixed-width integers in either byte order, and reads byte ranges of a regular
 * file through its descriptor. No bounds are checked: callers must keep at + length within bytes,
 * and a length above 8 shifts the high bytes out.
 */
#include "engine/header_bytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisquel {

// Bytes 01 02 read as 0x0201 here and as 0x0102 through BigEndian; AppendLittleEndian and
// AppendBigEndian write values back in the same orders.
std::uint64_t LittleEndian(std::string_view bytes, std::size_t at, std::size_t length)
{
    std::uint64_t value = 0;
    for (std::size_t i = length; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::uint64_t BigEndian(std::string_view bytes, std::size_t at, std::size_t length)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < length; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

void AppendLittleEndian(std::string& bytes, std::uint64_t value, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void AppendBigEndian(std::string& bytes, std::uint64_t value, std::size_t length)
{
    for (std::size_t i = length; i-- > 0;)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string ReadAt(int fd, std::size_t length, std::size_t offset)
{
    std::string bytes(length, '\0');
    std::size_t done = 0;
    // A read cut short by a signal is retried. End of file or an error ends the loop, and the
    // result is shortened to the bytes that arrived.
    while (done < length) {
        const ssize_t n = pread(fd, bytes.data() + done, length - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

// use runs only for a regular file, given its size from fstat, and the descriptor is closed
// afterwards. Returns false when the path cannot be opened or is not a regular file.
bool UseRegularFile(const std::string& path, const std::function<void(int fd, std::uint64_t size)>& use)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (regular)
        use(fd, static_cast<std::uint64_t>(info.st_size));
    close(fd);
    return regular;
}

std::optional<FileEnds> ReadFileEnds(const std::string& path, std::size_t headBytes, std::size_t tailBytes)
{
    std::optional<FileEnds> ends;
    // The tail starts at size - tailBytes, or at 0 for a shorter file, so head and tail may
    // overlap; a tailBytes of 0 reads no tail.
    UseRegularFile(path, [&](int fd, std::uint64_t size) {
        ends = FileEnds{ReadAt(fd, headBytes, 0),
                        tailBytes == 0 ? std::string() : ReadAt(fd, tailBytes, size > tailBytes ? size - tailBytes : 0),
                        size};
    });
    return ends;
}

} // namespace brisquel
