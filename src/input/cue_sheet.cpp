/*
 * Parses cue sheet text into its FILE names and numbered tracks, refusing the whole sheet at the
 * first error with "line n: " and a reason. Reader walks the text one line at a time and
 * dispatches on the first word. FILE sets the file that later tracks belong to, TRACK closes the
 * open track and opens a new one, and INDEX sets that track's pregap and start. m_inTrack and
 * m_hasStart carry the open track between lines, so endOfTrack runs before each new TRACK and
 * again at the end of the text.
 */
#include "input/cue_sheet.h"

#include "input/utf8_text.h"

#include <algorithm>

namespace brisquel {

namespace {

// CD frames: in mm:ss:ff the frames run from 0 to 74.
constexpr int FramesPerSecond = 75;

// The first word of `text`, removed from it.
std::string_view Word(std::string_view& text)
{
    text = TrimBlanks(text);
    // With no space or tab, find_first_of gives npos, so min makes the whole text the word and
    // leaves `text` empty.
    const std::size_t end = std::min(text.find_first_of(" \t"), text.size());
    const std::string_view word = text.substr(0, end);
    text = TrimBlanks(text.substr(end));
    return word;
}

// A text value: within quotes when it has them (a title may hold quotes of its own, so the
// last one closes), or the rest of the line.
std::string Value(std::string_view text)
{
    text = TrimBlanks(text);
    // Quotes are taken off only when the value both opens and closes with one: "Say "hi"" gives
    // Say "hi", and a lone quote stays as it is.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return std::string(text);
}

std::optional<int> Number(std::string_view text, std::size_t digits)
{
    // Signs, blanks and empty text are refused, and the cap on digits keeps the sum inside int, at
    // most 99999 for minutes.
    if (text.empty() || text.size() > digits || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    return value;
}

// Remark names become tag names: letters, digits and '_' only.
bool IsRemarkName(std::string_view name)
{
    return !name.empty() && name.size() <= 32
        && std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
           });
}

class Reader
{
public:
    CueSheetResult read(std::string_view text);

private:
    std::string line(std::string_view text);
    std::string fileLine(std::string_view rest);
    std::string trackLine(std::string_view rest);
    std::string indexLine(std::string_view rest);
    std::string endOfTrack();

    CueSheet m_sheet;
    // -1 until the first FILE line, which is why a TRACK before it is refused.
    int m_file = -1;
    bool m_inTrack = false;
    // Whether the open track has had its INDEX 01.
    bool m_hasStart = false;
};

CueSheetResult Reader::read(std::string_view text)
{
    if (text.size() > MaxCueSheetBytes)
        return {{}, "the sheet is too long to be a cue sheet"};
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // Without a final newline, end is npos: the last line is the rest of the text and the loop
        // ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        std::string error;
        // Tab and carriage return are let through, so lines that end in CRLF are read.
        if (raw.size() > MaxCueLineBytes)
            error = "the line is too long";
        else if (std::any_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r'; }))
            error = "a control character";
        else
            error = line(raw);
        if (!error.empty())
            return {{}, "line " + std::to_string(number) + ": " + error};
    }
    std::string error = m_inTrack ? endOfTrack() : std::string();
    if (error.empty() && m_sheet.tracks.empty())
        error = "no TRACK";
    if (!error.empty())
        return {{}, "line " + std::to_string(number) + ": " + error};
    return {std::move(m_sheet), {}};
}

std::string Reader::line(std::string_view text)
{
    std::string_view rest = text;
    const std::string command = UpperAscii(Word(rest));
    // Taken before the dispatch: TITLE, PERFORMER and SONGWRITER before the first TRACK describe
    // the sheet, and after it they describe the newest track.
    CueTrack* track = m_inTrack ? &m_sheet.tracks.back() : nullptr;
    if (command.empty())
        return {};
    if (command == "FILE")
        return fileLine(rest);
    if (command == "TRACK")
        return trackLine(rest);
    if (command == "INDEX")
        return indexLine(rest);
    if (command == "TITLE" || command == "PERFORMER" || command == "SONGWRITER") {
        std::string& field = command == "TITLE" ? (track ? track->title : m_sheet.title)
            : command == "PERFORMER"            ? (track ? track->performer : m_sheet.performer)
                                                : (track ? track->songwriter : m_sheet.songwriter);
        field = Value(rest);
        return {};
    }
    if (command == "ISRC") {
        if (track)
            track->isrc = Value(rest);
        return {};
    }
    if (command == "CATALOG") {
        m_sheet.catalog = Value(rest);
        return {};
    }
    if (command == "REM") {
        const std::string_view name = Word(rest);
        // A REM with a malformed name or no value is skipped, not refused.
        if (!IsRemarkName(name) || rest.empty())
            return {};
        CueRemarks& remarks = track ? track->remarks : m_sheet.remarks;
        if (remarks.size() >= static_cast<std::size_t>(MaxCueRemarks))
            return "too many REM lines";
        remarks.emplace_back(UpperAscii(name), Value(rest));
        return {};
    }
    // FLAGS, PREGAP, POSTGAP, CDTEXTFILE and the rest say nothing about where tracks start.
    return {};
}

std::string Reader::fileLine(std::string_view rest)
{
    if (m_sheet.files.size() >= static_cast<std::size_t>(MaxCueFiles))
        return "too many FILE lines";
    rest = TrimBlanks(rest);
    std::string name;
    // FILE "name" TYPE, or FILE name TYPE: the type is the last word.
    if (!rest.empty() && rest.front() == '"') {
        const std::size_t close = rest.rfind('"');
        if (close == 0)
            return "a FILE name without its closing quote";
        name = std::string(rest.substr(1, close - 1));
    } else {
        // Unquoted, the last word is the type: a b.wav WAVE gives "a b.wav". A single word with no
        // blank is kept whole as the name.
        const std::size_t space = rest.find_last_of(" \t");
        name = std::string(TrimBlanks(rest.substr(0, space == std::string_view::npos ? rest.size() : space)));
    }
    if (name.empty())
        return "a FILE line without a file name";
    m_sheet.files.push_back(std::move(name));
    m_file = static_cast<int>(m_sheet.files.size()) - 1;
    return {};
}

std::string Reader::trackLine(std::string_view rest)
{
    if (m_file < 0)
        return "TRACK before any FILE";
    if (m_inTrack) {
        if (std::string error = endOfTrack(); !error.empty())
            return error;
    }
    if (m_sheet.tracks.size() >= static_cast<std::size_t>(MaxCueTracks))
        return "more than " + std::to_string(MaxCueTracks) + " tracks";
    // Two digits at most and above 0, so track numbers run from 1 to 99.
    const auto number = Number(Word(rest), 2);
    if (!number || *number < 1)
        return "a TRACK number is 1 to 99";
    // Numbers must rise strictly, though they may skip: TRACK 03 after TRACK 01 is accepted, and a
    // second TRACK 03 is refused.
    if (!m_sheet.tracks.empty() && *number <= m_sheet.tracks.back().number)
        return "TRACK " + std::to_string(*number) + " after TRACK " + std::to_string(m_sheet.tracks.back().number);
    CueTrack track;
    track.number = *number;
    track.file = m_file;
    m_sheet.tracks.push_back(std::move(track));
    m_inTrack = true;
    m_hasStart = false;
    return {};
}

std::string Reader::indexLine(std::string_view rest)
{
    if (!m_inTrack)
        return "INDEX outside a TRACK";
    const auto index = Number(Word(rest), 2);
    const auto at = ParseCueTime(Word(rest));
    // Nothing may follow the time: INDEX 01 00:00:00 x is refused.
    if (!index || !at || !rest.empty())
        return "an INDEX line is INDEX nn mm:ss:ff";
    CueTrack& track = m_sheet.tracks.back();
    if (*index == 0) {
        if (m_hasStart)
            return "INDEX 00 after INDEX 01";
        track.pregap = *at;
    } else if (*index == 1) {
        if (m_hasStart)
            return "a second INDEX 01";
        track.start = *at;
        // A FILE line between TRACK and INDEX 01 moves the track into that file, which leaves its
        // pregap in the file before.
        track.file = m_file;
        m_hasStart = true;
        // Tracks of one file start in order.
        for (auto before = m_sheet.tracks.rbegin() + 1; before != m_sheet.tracks.rend(); ++before) {
            if (before->file == m_file && before->start >= *at)
                return "INDEX 01 at or before the start of track " + std::to_string(before->number);
        }
    } else if (!m_hasStart) {
        return "INDEX " + std::to_string(*index) + " before INDEX 01";
    }
    return {};
}

std::string Reader::endOfTrack()
{
    m_inTrack = false;
    const CueTrack& track = m_sheet.tracks.back();
    if (!m_hasStart)
        return "track " + std::to_string(track.number) + " has no INDEX 01";
    return {};
}

} // namespace

std::optional<double> ParseCueTime(std::string_view text)
{
    const std::size_t first = text.find(':');
    // Both colons are required, and a third colon lands in the frames field, where Number refuses
    // it.
    const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const auto minutes = Number(text.substr(0, first), 5);
    const auto seconds = Number(text.substr(first + 1, second - first - 1), 2);
    const auto frames = Number(text.substr(second + 1), 2);
    if (!minutes || !seconds || !frames || *seconds >= 60 || *frames >= FramesPerSecond)
        return std::nullopt;
    // Example: 03:25:37 gives 3 × 60 + 25 + 37/75, about 205.493 seconds.
    return *minutes * 60.0 + *seconds + *frames / static_cast<double>(FramesPerSecond);
}

CueSheetResult ParseCueSheet(std::string_view text)
{
    // A fresh Reader for each call, so no file or track state carries over from one sheet to the
    // next.
    return Reader().read(text);
}

} // namespace brisquel
