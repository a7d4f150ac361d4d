// A piece in place of the converter's Ogg Vorbis piece: any bytes. Tagged in-process, it is
// pages of one stream, numbered in turn and intact, the last its end, with the given
// comments; left to the run, it is as it was.

#include "engine/header_bytes.h"
#include "engine/ogg_page.h"
#include "engine/ogg_tags.h"
#include "engine/probed_input.h"
#include "engine/vorbis_piece_tagging.h"
#include "fuzz_support.h"

#include <string>

using namespace brisquel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto tagged = FuzzTaggedPiece(FuzzText(data, size), ".ogg", [](const std::string& path) {
        std::string error;
        return TagVorbisPiece(path, {{"title", "Piece (1/2)"}, {"track", "1"}}, {"handler_name"}, error)
            == OwnTagging::Done;
    });
    if (!tagged)
        return 0;
    const std::string& after = *tagged;
    std::size_t at = 0, pages = 0;
    std::optional<OggPage> last;
    while (const auto page = OggPageAt(after, at)) {
        FuzzCheck(IntactOggPage(after, at, *page), "every page is intact");
        FuzzCheck(LittleEndian(after, at + 18, 4) == pages, "pages are numbered in turn");
        FuzzCheck(!last || (page->serial == last->serial && !(last->flags & 4)), "one stream, ended only at the end");
        last = page;
        at = page->end;
        ++pages;
    }
    FuzzCheck(at == after.size() && last && (last->flags & 4), "whole pages, the last the stream's end");
    bool more = false;
    const auto tags = ReadOggTags(after, more);
    FuzzCheck(tags && TagValue(tags->tags, "title") == "Piece (1/2)" && TagValue(tags->tags, "track") == "1",
              "the comments read back");
    return 0;
}
