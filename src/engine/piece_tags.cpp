/*
 * Finds the tag format of an output extension and turns a piece's title, number and own tags into
 * the key and value pairs it is given, and into the converter's metadata file that carries them.
 * PieceNumberOf and PieceTitle give the values, PieceTagPairs puts them in their written order
 * (title, track, own tags, then the picture comment), and FfMetadataText escapes each pair into
 * one line under the ";FFMETADATA1" header.
 */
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
        // Each of these gets a backslash before it: "a=b" is written "a\=b", and a line feed
        // inside a value is written after a backslash, so it does not end the line.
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
    // The extension must match exactly, dot and case included: ".MP3" finds no format.
    for (const TagFormat& format : TagFormats) {
        if (format.extension == extension)
            return &format;
    }
    return nullptr;
}

PieceNumber PieceNumberOf(const std::vector<PlannedPiece>& planned, std::size_t index, std::size_t count)
{
    // The plan's number is taken only when both it and its count are positive; else the piece's
    // place from 1, so index 2 of 5 pieces gives 3 of 5.
    if (index < planned.size() && planned[index].number > 0 && planned[index].count > 0)
        return {planned[index].number, planned[index].count};
    return {static_cast<int>(index) + 1, static_cast<int>(count)};
}

std::string PieceTitle(const std::string& planned, const std::string& inputTitle, int number, int count)
{
    // A file left whole keeps the input's own title.
    if (!planned.empty() || count <= 1)
        return planned;
    // For example an input titled "Live", cut into 12, gives its third piece "Live (3/12)".
    return inputTitle + " (" + std::to_string(number) + "/" + std::to_string(count) + ")";
}

std::vector<std::pair<std::string, std::string>> PieceTagPairs(const TagFormat& format, const PieceTagValues& values,
                                                               std::string_view pictureComment)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    if (!values.title.empty())
        pairs.emplace_back("title", values.title);
    // A single piece gets no track tag; for 3 of 12, NumberAndTotal gives "track" 3 and
    // "TRACKTOTAL" 12, the other style "track" "3/12".
    if (values.count > 1) {
        if (format.track == TrackStyle::NumberAndTotal) {
            pairs.emplace_back("track", std::to_string(values.number));
            pairs.emplace_back("TRACKTOTAL", std::to_string(values.count));
        } else {
            pairs.emplace_back("track", std::to_string(values.number) + "/" + std::to_string(values.count));
        }
    }
    for (const auto& [key, value] : values.tags) {
        // Own tags with an empty key are dropped; empty values are kept.
        if (!key.empty())
            pairs.emplace_back(key, value);
    }
    // The comment is added only for formats that carry their picture as a comment.
    if (!pictureComment.empty() && format.cover == CoverWay::PictureComment)
        pairs.emplace_back("METADATA_BLOCK_PICTURE", pictureComment);
    return pairs;
}

std::string FfMetadataText(const TagFormat& format, const PieceTagValues& values, std::string_view pictureComment)
{
    std::string text = ";FFMETADATA1\n";
    for (const auto& [key, value] : PieceTagPairs(format, values, pictureComment))
        Line(text, key, value);
    return text;
}

} // namespace brisquel
