#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisquel {

// One box (atom) of an MP4 file; offsets count from the start of the bytes read.
struct Mp4Box
{
    std::string_view type;
    std::size_t start = 0;
    std::size_t body = 0; // after its size and type
    std::size_t end = 0;
};

// The boxes that fill `bytes` from `start` to `end` one after another, each with a 32-bit
// size; nothing where they do not fill it exactly.
std::optional<std::vector<Mp4Box>> Mp4Children(std::string_view bytes, std::size_t start, std::size_t end);

// The first child of `type` among `boxes`, if any.
const Mp4Box* FindMp4Box(const std::vector<Mp4Box>& boxes, std::string_view type);

// A box of `type` around `body`.
std::string Mp4BoxBytes(std::string_view type, std::string_view body);

} // namespace brisquel
