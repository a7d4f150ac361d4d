#include "engine/mp3_piece_tagging.h"

#include "engine/header_bytes.h"
#include "engine/id3_tags.h"
#include "engine/id3_writer.h"
#include "engine/mp3_frame.h"
#include "engine/mp3_piece_header.h"
#include "engine/piece_replacement.h"
#include "engine/probed_input.h"
#include "engine/tag_dictionary.h"

#include <algorithm>

namespace brisquel {

namespace {

constexpr std::size_t Chunk = 1 << 20;

// Walks the frames that `bytes` (from `offset` in the file) hold; `next` is where the next
// frame starts, and `first` the first frame's header. False at bytes that are no frame of it,
// and where the first frame is a length header (Xing, Info, VBRI) or not as `lengthHeader`
// says: a run that writes none drops it, and one that writes its own needs its fields.
bool WalkFrames(int fd, std::string_view bytes, std::size_t offset, bool lengthHeader, std::size_t& next,
                std::optional<FrameHeader>& first)
{
    while (next < offset + bytes.size()) {
        const std::size_t at = next - offset;
        // A header across the end of the chunk is read whole.
        const std::string edge = at + 4 > bytes.size() ? ReadAt(fd, 4, next) : std::string();
        const auto header = edge.empty() ? Layer3Header(bytes, at) : Layer3Header(edge, 0);
        if (!header || (first && !SameStream(*first, *header)))
            return false;
        if (!first) {
            first = header;
            const auto info = FindInfoTag(bytes.substr(at));
            if (lengthHeader && (!info || info->frameStart != 0))
                return false;
            const std::size_t xing = at + XingOffset(*header);
            for (const auto& [where, name] : {std::pair{xing, "Xing"}, {xing, "Info"}, {at + 36, "VBRI"}}) {
                if (!lengthHeader && where + 4 <= bytes.size() && bytes.substr(where, 4) == name)
                    return false;
            }
        }
        next += header->size;
    }
    return true;
}

} // namespace

OwnTagging TagMp3Piece(const std::string& piece, bool lengthHeader, const PieceTags& own,
                       const std::vector<std::string>& removed, std::string_view picture, std::string& error)
{
    PieceReplacement copy(piece);
    const int in = copy.piece();
    const std::size_t length = copy.size();
    if (in < 0)
        return OwnTagging::LeftToRun;
    const std::size_t tagLength = Id3v2Length(ReadAt(in, 10, 0));
    std::optional<InputTags> held;
    if (tagLength > 0 && tagLength + 10 <= length)
        held = ReadId3v2Tags(ReadAt(in, tagLength + 10, 0));
    // The converter's name is only known from the piece it wrote.
    const std::string encoder = held ? TagValue(held->tags, "encoder") : std::string();
    if (!held || !held->picture.empty() || encoder.empty())
        return OwnTagging::LeftToRun;
    PieceTags tags = RunsTags(own, held->tags, removed);
    SetTag(tags, "encoder", encoder);
    const auto tag = ConverterId3v23Tag(tags, picture);
    if (!tag)
        return OwnTagging::LeftToRun;

    bool frames = copy.write(*tag);
    std::size_t next = tagLength;
    std::optional<FrameHeader> first;
    for (std::size_t offset = tagLength; frames && offset < length; offset += Chunk) {
        const std::size_t wanted = std::min(Chunk, length - offset);
        const std::string bytes = ReadAt(in, wanted, offset);
        frames = bytes.size() == wanted && WalkFrames(in, bytes, offset, lengthHeader, next, first)
            && copy.write(bytes);
    }
    return copy.finish(frames && first && next == length, error);
}

} // namespace brisquel
