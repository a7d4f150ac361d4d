#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisquel {

// The first packets of the Ogg stream that `head` (a file's first bytes) begins.
struct OggFirstPackets
{
    std::vector<std::string> packets;
    std::uint32_t serial = 0;
    std::size_t firstPageEnd = 0; // where the page that ends the first packet ends
    std::size_t end = 0;          // where the page that ends the last packet ends
    std::size_t pages = 0;        // up to and with that one
    bool endsWithPage = false;    // the last packet ends that page
};

// The first `count` packets: nothing unless the first page begins the stream and ends the
// first packet, and every page after it is the same stream's, intact and continuing
// where the one before stopped; nothing too when `head` ends first (`more` is then set).
std::optional<OggFirstPackets> ReadOggFirstPackets(std::string_view head, std::size_t count, bool& more);

} // namespace brisquel
