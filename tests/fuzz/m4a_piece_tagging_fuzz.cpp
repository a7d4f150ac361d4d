// A piece in place of the converter's M4A piece: any bytes. Tagged in-process, it opens with
// its file type and index, the index's user data holds the given title, and the media after
// the index is as it was; left to the run, it is as it was.

#include "engine/header_bytes.h"
#include "engine/m4a_piece_tagging.h"
#include "engine/mp4_boxes.h"
#include "fuzz_support.h"

#include <string>

using namespace brisquel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = FuzzText(data, size);
    const std::string title = "Piece (1/2)";
    const auto tagged = FuzzTaggedPiece(bytes, ".m4a", [&](const std::string& path) {
        std::string error;
        return TagM4aPiece(path, {{"title", title}, {"track", "1/2"}}, {"TRACKTOTAL"}, "\x89PNG\r\n\x1A\n", error)
            == OwnTagging::Done;
    });
    if (!tagged)
        return 0;
    const std::string& after = *tagged;
    const std::size_t typeEnd = after.size() >= 8 ? BigEndian(after, 0, 4) : 0;
    const std::size_t indexEnd = typeEnd + 8 <= after.size() ? typeEnd + BigEndian(after, typeEnd, 4) : 0;
    const auto top = Mp4Children(after, 0, indexEnd);
    FuzzCheck(top && top->size() == 2 && (*top)[0].type == "ftyp" && (*top)[1].type == "moov",
              "the file type and the index come first");
    const auto index = Mp4Children(after, (*top)[1].body, (*top)[1].end);
    const Mp4Box* udta = index ? FindMp4Box(*index, "udta") : nullptr;
    FuzzCheck(udta != nullptr, "the index holds its user data");
    FuzzCheck(after.substr((*top)[1].end) == bytes.substr(bytes.size() - (after.size() - (*top)[1].end)),
              "the media after the index is copied as it was");
    FuzzCheck(after.substr(udta->start).find("\xA9" "nam") != std::string::npos
                  && after.substr(udta->start).find(title) != std::string::npos,
              "the title is among the items");
    return 0;
}
