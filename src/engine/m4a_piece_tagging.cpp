#include "engine/m4a_piece_tagging.h"

#include "engine/header_bytes.h"
#include "engine/mp4_boxes.h"
#include "engine/mp4_item_list.h"

#include <algorithm>
#include <limits>

namespace brisquel {

namespace {

constexpr std::size_t Chunk = 1 << 20;
// An index larger than this is left to the run: hours of audio need a few megabytes.
constexpr std::size_t MostIndexBytes = 64 << 20;
// The file type names a handful of brands.
constexpr std::size_t MostTypeBytes = 4096;

// The box at the end of `path` down from `start` to `end` of `bytes`, each the first of
// its type; nothing where one is missing.
std::optional<Mp4Box> BoxAt(std::string_view bytes, std::size_t start, std::size_t end,
                            std::initializer_list<std::string_view> path)
{
    std::optional<Mp4Box> found;
    for (const std::string_view type : path) {
        const auto boxes = Mp4Children(bytes, start, end);
        const Mp4Box* box = boxes ? FindMp4Box(*boxes, type) : nullptr;
        if (!box)
            return std::nullopt;
        found = *box;
        start = box->body;
        end = box->end;
    }
    return found;
}

// The length of the descriptor whose length field starts at `at` (one to four bytes of
// seven bits each), and where its body starts; nothing past `end`.
std::optional<std::size_t> DescriptorLength(std::string_view bytes, std::size_t& at, std::size_t end)
{
    std::size_t length = 0;
    for (int i = 0; i < 4 && at < end; ++i) {
        const unsigned char byte = static_cast<unsigned char>(bytes[at++]);
        length = length << 7 | (byte & 0x7F);
        if (!(byte & 0x80))
            return length <= end - at ? std::optional(length) : std::nullopt;
    }
    return std::nullopt;
}

// Where the highest bit rate of an AAC track's decoder configuration is, in `stbl`: the
// run states the average there, as the converter reads it back.
std::optional<std::size_t> PeakRateAt(std::string_view trak, const Mp4Box& stbl)
{
    const auto stsd = BoxAt(trak, stbl.body, stbl.end, {"stsd"});
    if (!stsd || stsd->end - stsd->body < 8 || BigEndian(trak, stsd->body + 4, 4) != 1)
        return std::nullopt;
    const auto entries = Mp4Children(trak, stsd->body + 8, stsd->end);
    if (!entries || entries->size() != 1 || (*entries)[0].type != "mp4a")
        return std::nullopt;
    const Mp4Box& entry = (*entries)[0];
    // A sound entry of the first version: 28 bytes of fields before its boxes.
    if (entry.end - entry.body < 28 || trak.substr(entry.body + 8, 2) != std::string_view("\0\0", 2))
        return std::nullopt;
    const auto esds = BoxAt(trak, entry.body + 28, entry.end, {"esds"});
    if (!esds || esds->end - esds->body < 4)
        return std::nullopt;
    std::size_t at = esds->body + 4;
    if (at >= esds->end || trak[at++] != 0x03)
        return std::nullopt;
    const auto es = DescriptorLength(trak, at, esds->end);
    // The stream's number and flags, with none of the fields its flags may add.
    if (!es || *es < 3 || trak[at + 2] != 0)
        return std::nullopt;
    at += 3;
    if (at >= esds->end || trak[at++] != 0x04)
        return std::nullopt;
    const auto config = DescriptorLength(trak, at, esds->end);
    if (!config || *config < 13)
        return std::nullopt;
    return at + 5;
}

// The track `trak` (its bytes) as the run writes it: every chunk offset moved by `shift`,
// and the peak bit rate its average. Nothing where its sample table is not where the writer
// puts it, or an offset does not point past `indexEnd` or would outgrow its field.
std::optional<std::string> RunsTrack(std::string_view trak, std::size_t indexEnd, std::int64_t shift)
{
    std::string moved(trak);
    const auto stbl = BoxAt(trak, 8, trak.size(), {"mdia", "minf", "stbl"});
    if (!stbl)
        return std::nullopt;
    const auto peak = PeakRateAt(trak, *stbl);
    if (!peak || BigEndian(trak, *peak + 4, 4) == 0)
        return std::nullopt;
    moved.replace(*peak, 4, trak.substr(*peak + 4, 4));
    auto offsets = BoxAt(trak, stbl->body, stbl->end, {"stco"});
    const bool wide = !offsets;
    if (wide)
        offsets = BoxAt(trak, stbl->body, stbl->end, {"co64"});
    const std::size_t width = wide ? 8 : 4;
    if (!offsets || offsets->end - offsets->body < 8)
        return std::nullopt;
    const std::size_t count = BigEndian(trak, offsets->body + 4, 4);
    if (count > (offsets->end - offsets->body - 8) / width)
        return std::nullopt;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = offsets->body + 8 + i * width;
        std::uint64_t offset = 0;
        for (std::size_t b = 0; b < width; ++b)
            offset = offset << 8 | static_cast<unsigned char>(trak[at + b]);
        const std::int64_t now = static_cast<std::int64_t>(offset) + shift;
        if (offset < indexEnd || (!wide && now > std::numeric_limits<std::uint32_t>::max()))
            return std::nullopt;
        std::string bytes;
        AppendBigEndian(bytes, static_cast<std::uint64_t>(now), width);
        moved.replace(at, width, bytes);
    }
    return moved;
}

// The index `moov` (its bytes, ending at `indexEnd` in the file) with new user data of
// `own` items; nothing where it is not as the writer makes it.
std::optional<std::string> RetaggedIndex(std::string_view moov, std::size_t indexEnd, const PieceTags& own,
                                         const std::vector<std::string>& removed, std::string_view picture)
{
    const auto children = Mp4Children(moov, 8, moov.size());
    const Mp4Box* udta = children ? FindMp4Box(*children, "udta") : nullptr;
    const auto isUserData = [](const Mp4Box& box) { return box.type == "udta"; };
    if (!udta || std::count_if(children->begin(), children->end(), isUserData) != 1)
        return std::nullopt;
    const auto userData = Mp4Children(moov, udta->body, udta->end);
    if (!userData || userData->size() != 1 || (*userData)[0].type != "meta")
        return std::nullopt;
    const Mp4Box& meta = (*userData)[0];
    const auto metaChildren = Mp4Children(moov, meta.body + 4, meta.end);
    if (!metaChildren || metaChildren->size() != 2 || (*metaChildren)[0].type != "hdlr"
        || (*metaChildren)[1].type != "ilst")
        return std::nullopt;
    const Mp4Box& hdlr = (*metaChildren)[0];
    const Mp4Box& ilst = (*metaChildren)[1];
    const auto items = ConverterItemList(own, removed, moov.substr(ilst.body, ilst.end - ilst.body), picture);
    if (!items)
        return std::nullopt;
    const std::string_view flags = moov.substr(meta.body, 4), handler = moov.substr(hdlr.start, hdlr.end - hdlr.start);
    const std::string metaBody = std::string(flags) + std::string(handler) + Mp4BoxBytes("ilst", *items);
    const std::string newUdta = Mp4BoxBytes("udta", Mp4BoxBytes("meta", metaBody));
    const auto shift = static_cast<std::int64_t>(newUdta.size()) - static_cast<std::int64_t>(udta->end - udta->start);
    std::string body;
    for (const Mp4Box& child : *children) {
        if (child.type == "udta") {
            body += newUdta;
        } else if (child.type == "trak") {
            const auto track = RunsTrack(moov.substr(child.start, child.end - child.start), indexEnd, shift);
            if (!track)
                return std::nullopt;
            body += *track;
        } else {
            body += moov.substr(child.start, child.end - child.start);
        }
    }
    return Mp4BoxBytes("moov", body);
}

// Whether the boxes from `at`, each read by its size (a 64-bit one too), end the file.
bool BoxesFill(int fd, std::size_t at, std::size_t length)
{
    while (at < length) {
        const std::string header = ReadAt(fd, 16, at);
        if (header.size() < 8)
            return false;
        std::uint64_t size = BigEndian(header, 0, 4);
        if (size == 1 && header.size() == 16)
            size = std::uint64_t{BigEndian(header, 8, 4)} << 32 | BigEndian(header, 12, 4);
        if (size < 8 || size > length - at)
            return false;
        at += size;
    }
    return true;
}

} // namespace

OwnTagging TagM4aPiece(const std::string& piece, const PieceTags& own, const std::vector<std::string>& removed,
                       std::string_view picture, std::string& error)
{
    PieceReplacement copy(piece);
    const int in = copy.piece();
    const std::size_t length = copy.size();
    if (in < 0)
        return OwnTagging::LeftToRun;
    // The file type, then the index, before the media.
    const std::string head = ReadAt(in, 16, 0);
    if (head.size() != 16 || head.substr(4, 4) != "ftyp")
        return OwnTagging::LeftToRun;
    const std::size_t typeEnd = BigEndian(head, 0, 4);
    const std::string moovHead =
        typeEnd >= 8 && typeEnd <= MostTypeBytes && typeEnd < length ? ReadAt(in, 8, typeEnd) : std::string();
    const std::size_t moovSize = moovHead.size() == 8 ? BigEndian(moovHead, 0, 4) : 0;
    if (moovHead.size() != 8 || moovHead.substr(4) != "moov" || moovSize < 8
        || moovSize > std::min(MostIndexBytes, length - typeEnd))
        return OwnTagging::LeftToRun;
    const std::size_t indexEnd = typeEnd + moovSize;
    const std::string moov = ReadAt(in, moovSize, typeEnd);
    const auto index = moov.size() == moovSize && BoxesFill(in, indexEnd, length)
        ? RetaggedIndex(moov, indexEnd, own, removed, picture)
        : std::nullopt;
    if (!index)
        return OwnTagging::LeftToRun;
    // A piece that could not be read whole is the run's to try.
    const std::string type = ReadAt(in, typeEnd, 0);
    bool whole = type.size() == typeEnd && copy.write(type) && copy.write(*index);
    for (std::size_t offset = indexEnd; whole && offset < length; offset += Chunk) {
        const std::string bytes = ReadAt(in, std::min(Chunk, length - offset), offset);
        whole = bytes.size() == std::min(Chunk, length - offset) && copy.write(bytes);
    }
    return copy.finish(whole, error);
}

} // namespace brisquel
