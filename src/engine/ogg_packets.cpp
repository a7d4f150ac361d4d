/*
 * Collects an Ogg stream's first packets by walking pages from the start of `head`. Each lacing
 * value adds that many bytes to the current packet, and a value below 255 ends it, so a packet can
 * span pages. The walk stops once `count` packets are complete, and the result's fields record
 * where it stopped.
 */
#include "engine/ogg_packets.h"

#include "engine/ogg_page.h"

namespace brisquel {

std::optional<OggFirstPackets> ReadOggFirstPackets(std::string_view head, std::size_t count, bool& more)
{
    more = false;
    OggFirstPackets found;
    found.packets.resize(count);
    std::size_t done = 0; // packets complete
    std::size_t at = 0;
    while (done < count) {
        const auto page = OggPageAt(head, at);
        if (!page) {
            // A page the bytes read end in may be whole in the file.
            more = head.size() - at < LongestOggPage;
            return std::nullopt;
        }
        if (!IntactOggPage(head, at, *page))
            return std::nullopt;
        const bool first = at == 0;
        // The first page must carry only the begin flag, and no later page may carry it.
        if (first ? page->flags != 2 : (page->serial != found.serial || (page->flags & 2)))
            return std::nullopt;
        // The continuation flag must be set exactly when a packet is still open from the page
        // before.
        if (!first && ((page->flags & 1) != 0) != !found.packets[done].empty())
            return std::nullopt;
        found.serial = page->serial;
        std::size_t body = page->bodyStart;
        std::size_t i = 0;
        for (; i < page->segments && done < count; ++i) {
            const std::size_t lacing = static_cast<unsigned char>(head[page->lacingStart + i]);
            found.packets[done].append(head.substr(body, lacing));
            body += lacing;
            if (lacing < 255)
                ++done;
        }
        // The first page must end the first packet and hold no other.
        if (first && done != 1)
            return std::nullopt;
        if (first)
            found.firstPageEnd = page->end;
        // Lacing values left unread mean the next packet starts on this same page.
        found.endsWithPage = i == page->segments;
        found.end = page->end;
        ++found.pages;
        at = page->end;
    }
    return found;
}

} // namespace brisquel
