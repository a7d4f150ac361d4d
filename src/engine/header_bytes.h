#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace brisquel {

// The unsigned little-endian number of `length` (at most 8) bytes at `at`.
std::uint64_t LittleEndian(std::string_view bytes, std::size_t at, std::size_t length);
// The same, big-endian.
std::uint64_t BigEndian(std::string_view bytes, std::size_t at, std::size_t length);

// Appends the lowest `length` (at most 8) bytes of `value`, little-endian or big-endian.
void AppendLittleEndian(std::string& bytes, std::uint64_t value, std::size_t length);
void AppendBigEndian(std::string& bytes, std::uint64_t value, std::size_t length);

// Reads up to `length` bytes at `offset`; what could be read.
std::string ReadAt(int fd, std::size_t length, std::size_t offset);

// Opens the regular file at `path` for reading and gives it to `use` with its size; false when
// it is none or cannot be opened.
bool UseRegularFile(const std::string& path, const std::function<void(int fd, std::uint64_t size)>& use);

// The first `headBytes` and the last `tailBytes` of a file, as far as it has them, and its size.
struct FileEnds
{
    std::string head;
    std::string tail;
    std::uint64_t size = 0;
};

// Those of the regular file at `path`; nothing when it is none or cannot be opened.
std::optional<FileEnds> ReadFileEnds(const std::string& path, std::size_t headBytes, std::size_t tailBytes);

} // namespace brisquel
