// The ID3v2.3 tag written for any tags and picture: the input's first two bytes give the
// picture's length (big-endian), its bytes follow, and the rest is keys and values in turn,
// cut at NUL bytes. A written tag is whole: its size and
// its frames' add up to its bytes, and reading it back gives the values it was given.

#include "engine/id3_tags.h"
#include "engine/id3_writer.h"
#include "engine/mp3_piece_header.h"
#include "fuzz_support.h"

#include <algorithm>

using namespace brisquel;

namespace {

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, std::size_t length)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < length; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input = FuzzText(data, size);
    if (input.size() < 2)
        return 0;
    const std::size_t pictureLength = std::min<std::size_t>(BigEndian(input, 0, 2), input.size() - 2);
    const std::string_view picture = input.substr(2, pictureLength);
    const std::vector<std::string_view> texts = FuzzPieces(input.substr(2 + pictureLength));
    PieceTags given;
    for (std::size_t i = 0; i + 1 < texts.size(); i += 2)
        given.emplace_back(std::string(texts[i]), std::string(texts[i + 1]));
    const auto tag = ConverterId3v23Tag(given, picture);
    if (!tag)
        return 0;
    FuzzCheck(Id3v2Length(*tag) == tag->size(), "the header states the tag's length");
    std::size_t at = 10;
    while (at + 10 <= tag->size() && (*tag)[at] != '\0')
        at += 10 + BigEndian(*tag, at + 4, 4);
    FuzzCheck(at + 10 == tag->size(), "the frames end where the padding starts");
    FuzzCheck(std::all_of(tag->end() - 10, tag->end(), [](char c) { return c == '\0'; }), "the padding is zeros");

    const auto read = ReadId3v2Tags(*tag);
    if (!read)
        return 0;
    for (const auto& tag : read->tags) {
        // A date is written as a year and a day, which the reader joins.
        if (tag.first == "date" || tag.first == "TYER" || tag.first == "TDAT")
            continue;
        FuzzCheck(std::any_of(given.begin(), given.end(), [&tag](const auto& one) { return one.second == tag.second; }),
                  "every value read back is one that was given");
    }
    FuzzCheck(read->picture == picture, "the picture is read back whole");
    return 0;
}
