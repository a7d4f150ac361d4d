#include "engine/piece_tags.h"

namespace brisquel {

namespace {

// The metadata file's special characters stand for themselves behind a backslash; its
// reader ends a line at a carriage return as at a line feed.
std::string Escaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (c == '=' || c == ';' || c == '#' || c == '\\' || c == '\n' || c == '\r')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

void Line(std::string& text, std::string_view key, std::string_view value)
{
    text += Escaped(key) + "=" + Escaped(value) + "\n";
}

} // namespace

const TagFormat* TagFormatOf(std::string_view extension)
{
    for (const TagFormat& format : TagFormats) {
        if (format.extension == extension)
            return &format;
    }
    return nullptr;
}

PieceNumber PieceNumberOf(const std::vector<PlannedPiece>& planned, std::size_t index, std::size_t count)
{
    if (index < planned.size() && planned[index].number > 0 && planned[index].count > 0)
        return {planned[index].number, planned[index].count};
    return {static_cast<int>(index) + 1, static_cast<int>(count)};
}

std::string PieceTitle(const std::string& planned, const std::string& inputTitle, int number, int count)
{
    // A file left whole keeps the input's own title.
    if (!planned.empty() || count <= 1)
        return planned;
    return inputTitle + " (" + std::to_string(number) + "/" + std::to_string(count) + ")";
}

std::string FfMetadataText(const TagFormat& format, const PieceTagValues& values, std::string_view pictureComment)
{
    std::string text = ";FFMETADATA1\n";
    if (!values.title.empty())
        Line(text, "title", values.title);
    if (values.count > 1) {
        if (format.track == TrackStyle::NumberAndTotal) {
            Line(text, "track", std::to_string(values.number));
            Line(text, "TRACKTOTAL", std::to_string(values.count));
        } else {
            Line(text, "track", std::to_string(values.number) + "/" + std::to_string(values.count));
        }
    }
    for (const auto& [key, value] : values.tags) {
        if (!key.empty())
            Line(text, key, value);
    }
    if (!pictureComment.empty() && format.cover == CoverWay::PictureComment)
        Line(text, "METADATA_BLOCK_PICTURE", pictureComment);
    return text;
}

} // namespace brisquel
