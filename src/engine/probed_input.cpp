/*
 * Parses the converter's text description of an input line by line, reading only the section under
 * "Input #0," and going by each line's indent to tell where a "Metadata:" block belongs: the
 * file's tags at indent 2, the latest chapter's at 6, the first audio stream's at 4. Chapters'
 * starts and the first attached-picture stream's index are kept on the way. Afterwards each
 * chapter's title moves out of its tags, and the stream's tags stand in for the file's when the
 * file has no title.
 */
#include "engine/probed_input.h"

#include "input/utf8_text.h"
#include "text/core_text.h"

#include <algorithm>
#include <charconv>

namespace brisquel {

namespace {

std::size_t indentOf(std::string_view line)
{
    const std::size_t at = line.find_first_not_of(' ');
    // A line of spaces counts as all indent, and an empty line has indent 0, which ends the
    // input's section.
    return at == std::string_view::npos ? line.size() : at;
}

// The number after `marker` (to the next comma or the line's end), read without the locale.
std::optional<double> numberAfter(std::string_view line, std::string_view marker)
{
    const std::size_t at = line.find(marker);
    if (at == std::string_view::npos)
        return std::nullopt;
    const char* first = line.data() + at + marker.size();
    double value = 0;
    // from_chars skips no spaces and takes no plus sign; "start 12.5, end" gives 12.5.
    const auto [end, error] = std::from_chars(first, line.data() + line.size(), value);
    if (error != std::errc() || end == first)
        return std::nullopt;
    return value;
}

} // namespace

ProbedInput ReadProbedInput(std::string_view outputs)
{
    ProbedInput input;
    PieceTags streamTags;
    // Where the metadata lines being read belong, and how deep their keys sit.
    PieceTags* target = nullptr;
    std::size_t keyIndent = 0;
    bool inInput = false;
    bool audioSeen = false;
    bool firstAudio = false;
    while (!outputs.empty()) {
        // A last line without a line feed runs to the end of the text.
        const std::size_t end = std::min(outputs.find('\n'), outputs.size());
        std::string_view line = outputs.substr(0, end);
        outputs.remove_prefix(std::min(end + 1, outputs.size()));
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        const std::size_t indent = indentOf(line);
        if (indent == 0) {
            // Every unindented line resets the state, so a later "Input #1" or output section is
            // left unread.
            inInput = line.starts_with("Input #0,");
            target = nullptr;
            continue;
        }
        if (!inInput)
            continue;
        const std::string_view text = line.substr(indent);
        if (target) {
            // A value's further lines come under an empty key, padded to the keys' width.
            if (indent == keyIndent + 16 && text.starts_with(": ") && !target->empty()) {
                target->back().second += "\n" + std::string(text.substr(2));
                continue;
            }
            const std::size_t colon = text.find(": ");
            if (indent == keyIndent && colon != text.npos) {
                std::string key(text.substr(0, colon));
                // Drops the spaces that pad the key to the keys' width.
                key.erase(key.find_last_not_of(' ') + 1);
                target->emplace_back(std::move(key), std::string(text.substr(colon + 2)));
                continue;
            }
            // A line that is neither key nor continuation ends the block and is then checked as a
            // header.
            target = nullptr;
        }
        if (text == "Metadata:") {
            keyIndent = indent + 2;
            // A chapter block with no chapter yet, or a block of any later stream, gets no target,
            // so its key lines are passed over.
            target = indent == 2                                ? &input.tags
                     : indent == 6 && !input.chapters.empty()   ? &input.chapters.back().tags
                     : indent == 4 && firstAudio                ? &streamTags
                                                                : nullptr;
            continue;
        }
        if (indent == 4 && text.starts_with("Chapter #0:")) {
            // A chapter whose start cannot be read starts at 0.
            input.chapters.push_back({numberAfter(text, "start ").value_or(0), {}, {}});
            continue;
        }
        if (indent == 2 && text.starts_with("Stream #0:")) {
            const bool audio = text.find(": Audio: ") != text.npos;
            firstAudio = audio && !audioSeen;
            audioSeen = audioSeen || audio;
            int index = -1;
            // Parsing starts just past "Stream #0:", so "Stream #0:1(und): Video" gives 1; on
            // failure index stays -1 and the stream is not taken.
            std::from_chars(text.data() + 10, text.data() + text.size(), index);
            // Only the first attached picture is kept.
            if (!input.pictureStream && index >= 0 && text.find(": Video: ") != text.npos
                && text.ends_with("(attached pic)"))
                input.pictureStream = index;
        }
    }
    for (GivenCut& chapter : input.chapters) {
        chapter.title = TagValue(chapter.tags, "title");
        // The title is dropped from a chapter's tags whatever its case, since it is held apart.
        std::erase_if(chapter.tags, [](const auto& tag) { return SameIgnoringAsciiCase(tag.first, "title"); });
    }
    // An Ogg stream keeps its tags in the stream, none in the container.
    if (TagValue(input.tags, "title").empty() && !streamTags.empty()) {
        input.tags.insert(input.tags.end(), streamTags.begin(), streamTags.end());
        input.tagsInStream = true;
    }
    return input;
}

std::string TakeChapterMarks(SplitMode& mode, std::string_view probeOutputs)
{
    // Other modes are left as they are, with no message.
    if (mode.kind != SplitKind::Chapters)
        return {};
    mode.cuts = ReadProbedInput(probeOutputs).chapters;
    if (!mode.cuts.empty())
        return {};
    // With no chapters the mode falls back to cutting by length, and the message says so.
    mode.kind = SplitKind::Every;
    return CoreText("BatchDriver", "no chapter marks, so it was cut by the piece length");
}

std::string TagValue(const PieceTags& tags, std::string_view key)
{
    // The first key matching without regard to ASCII case wins; an absent key and an empty value
    // both give an empty string.
    for (const auto& [name, value] : tags) {
        if (SameIgnoringAsciiCase(name, key))
            return value;
    }
    return {};
}

} // namespace brisquel
