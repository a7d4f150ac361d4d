/*
 * Keeps tags in a vector found by a linear, ASCII-case-blind search. SetTag is RemoveTag then an
 * append, and RunsTags builds its result from all three.
 */
#include "engine/tag_dictionary.h"

#include "input/utf8_text.h"

#include <algorithm>

namespace brisquel {

namespace {

PieceTags::iterator Find(PieceTags& tags, std::string_view key)
{
    return std::find_if(tags.begin(), tags.end(), [key](const auto& tag) { return SameIgnoringAsciiCase(tag.first, key); });
}

} // namespace

void RemoveTag(PieceTags& tags, std::string_view key)
{
    const auto found = Find(tags, key);
    if (found == tags.end())
        return;
    // The last entry moves into the freed slot, which is why removal changes the order; a last
    // entry is just popped.
    if (found != tags.end() - 1)
        *found = std::move(tags.back());
    tags.pop_back();
}

void SetTag(PieceTags& tags, std::string_view key, std::string_view value)
{
    RemoveTag(tags, key);
    tags.emplace_back(std::string(key), std::string(value));
}

void AddTag(PieceTags& tags, std::string_view key, std::string_view value)
{
    if (Find(tags, key) == tags.end())
        tags.emplace_back(std::string(key), std::string(value));
}

PieceTags RunsTags(const PieceTags& own, const PieceTags& held, const std::vector<std::string>& removed)
{
    // Example: own {A=1}, held {a=2, B=3}, removed {b} give {A=1}.
    PieceTags tags;
    for (const auto& [key, value] : own)
        SetTag(tags, key, value);
    for (const auto& [key, value] : held)
        AddTag(tags, key, value);
    for (const std::string& key : removed)
        RemoveTag(tags, key);
    return tags;
}

} // namespace brisquel
