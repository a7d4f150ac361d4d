/*
 * Splits a byte range into consecutive MP4 boxes with 32-bit sizes, finds a child by type, and
 * builds a box from a type and a body.
 */
#include "engine/mp4_boxes.h"

#include "engine/header_bytes.h"

namespace brisquel {

std::optional<std::vector<Mp4Box>> Mp4Children(std::string_view bytes, std::size_t start, std::size_t end)
{
    std::vector<Mp4Box> boxes;
    if (end > bytes.size() || start > end)
        return std::nullopt;
    for (std::size_t at = start; at < end;) {
        if (end - at < 8)
            return std::nullopt;
        const std::size_t size = BigEndian(bytes, at, 4);
        // Sizes 0 (to the end) and 1 (64-bit) fall below 8 and are rejected.
        if (size < 8 || size > end - at)
            return std::nullopt;
        // The type is a view into `bytes`, valid only while those bytes live.
        boxes.push_back({bytes.substr(at + 4, 4), at, at + 8, at + size});
        at += size;
    }
    return boxes;
}

const Mp4Box* FindMp4Box(const std::vector<Mp4Box>& boxes, std::string_view type)
{
    for (const Mp4Box& box : boxes) {
        if (box.type == type)
            return &box;
    }
    return nullptr;
}

std::string Mp4BoxBytes(std::string_view type, std::string_view body)
{
    std::string box;
    AppendBigEndian(box, 8 + body.size(), 4);
    box += type;
    box += body;
    return box;
}

} // namespace brisquel
