#pragma once

#include <optional>
#include <string>

namespace brisquel {

class BatchSource;

// Why the start click starts no batch: the message box's title and text.
struct StartRefusal
{
    std::string title;
    std::string text;
};

// The checks of the start click, in their order: an empty queue, a list of the chosen
// format left with no choice, a split mode lacking its value (window, parts, cut times), an
// output folder no piece can be written to. Nothing when
// the batch may start.
std::optional<StartRefusal> CheckBatchStart(const BatchSource& host);

} // namespace brisquel
