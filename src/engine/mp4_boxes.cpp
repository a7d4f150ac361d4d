#include "engine/mp4_boxes.h"

namespace brisquel {

std::uint32_t BigEndian32At(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

void PutBigEndian(std::string& bytes, std::uint64_t value, int length)
{
    for (int i = length; i-- > 0;)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::optional<std::vector<Mp4Box>> Mp4Children(std::string_view bytes, std::size_t start, std::size_t end)
{
    std::vector<Mp4Box> boxes;
    if (end > bytes.size() || start > end)
        return std::nullopt;
    for (std::size_t at = start; at < end;) {
        if (end - at < 8)
            return std::nullopt;
        const std::size_t size = BigEndian32At(bytes, at);
        if (size < 8 || size > end - at)
            return std::nullopt;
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
    PutBigEndian(box, 8 + body.size(), 4);
    box += type;
    box += body;
    return box;
}

} // namespace brisquel
