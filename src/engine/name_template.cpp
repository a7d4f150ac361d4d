/*
 * Turns a piece-name template into a file name, and tells whether an existing file name is one
 * that template gives. Parse splits the template into literal and field tokens, and each call
 * parses it again, since nothing is kept between calls. RenderPieceName joins the tokens through
 * Stem, making literals and text fields file-system safe, then shortens the longest texts until
 * the name fits. IsTemplatePiece walks the same tokens along a name, taking digits of the fixed
 * width wherever a number stands.
 */
#include "engine/name_template.h"

#include "text/core_text.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace brisquel {

namespace {

enum class Field { Base, Number, Ordinal, Count, Title, Artist, Album, Track };

struct FieldName
{
    std::string_view name;
    Field field;
    // Whether the field is a number and so may take a width, as in {n:05}.
    bool numeric;
};

// Names are matched exactly and case-sensitively, which is what keeps "n" and "N" apart.
constexpr std::array<FieldName, 8> Fields = {{{"base", Field::Base, false},
                                              {"n", Field::Number, true},
                                              {"k", Field::Ordinal, true},
                                              {"N", Field::Count, true},
                                              {"title", Field::Title, false},
                                              {"artist", Field::Artist, false},
                                              {"album", Field::Album, false},
                                              {"track", Field::Track, true}}};

constexpr std::size_t MaxNameBytes = 255;
constexpr int MaxWidth = 32;

// One piece of a parsed template: either a literal with its text, or a field with its width; the
// other members mean nothing for that kind.
struct Token
{
    bool literal = true;
    std::string text; // a literal's text
    Field field = Field::Base;
    int width = 0;    // numbers: at least this many digits, zeros in front
};

// On success `error` is empty; on any failure `tokens` is emptied so no half-read template is ever
// rendered.
struct Parsed
{
    std::vector<Token> tokens;
    std::string error;
};

// Literal characters pile up in `literal` and become one token just before the next field or at
// the end: "{{x}}-{n:03}" gives the literal "{x}-" and then Number with width 3.
Parsed Parse(const std::string& text)
{
    Parsed parsed;
    const auto fail = [&](const char* message, std::initializer_list<std::string_view> args) {
        parsed.error = FillIn(CoreText("NameTemplate", message), args);
        parsed.tokens.clear();
        return parsed;
    };
    std::string literal;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A lone "}" is refused rather than kept, so a doubled one always means the character.
        if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                literal += '}';
                ++i;
                continue;
            }
            return fail(CORE_TEXT_NOOP("NameTemplate", "a \"}\" without its \"{\" in the name template \"%1\" (write \"}}\" for the character)"), {text});
        }
        if (c != '{') {
            literal += c;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            literal += '{';
            ++i;
            continue;
        }
        // The field runs to the first "}" after its "{", so "{a{b}" is looked up as the name "a{b"
        // and refused.
        const std::size_t close = text.find('}', i);
        if (close == std::string::npos)
            return fail(CORE_TEXT_NOOP("NameTemplate", "an unclosed \"{\" in the name template \"%1\""), {text});
        const std::string inside = text.substr(i + 1, close - i - 1);
        const std::size_t colon = inside.find(':');
        const std::string name = inside.substr(0, colon);
        const auto known = std::find_if(Fields.begin(), Fields.end(), [&](const FieldName& f) { return f.name == name; });
        if (known == Fields.end())
            return fail(CORE_TEXT_NOOP("NameTemplate", "unknown field {%1} in the name template: use {base}, {n}, {k}, {N}, {title}, {artist}, {album} "
                        "or {track}, and {n:05} for a number of five digits"),
                        {inside});
        Token field{false, {}, known->field, 0};
        if (colon != std::string::npos) {
            const std::string width = inside.substr(colon + 1);
            // At most two digits keeps stoi in range; "00" falls below 1 and is refused, while
            // "05" gives width 5.
            if (!known->numeric || width.empty() || width.size() > 2
                || !std::all_of(width.begin(), width.end(), [](char d) { return d >= '0' && d <= '9'; })
                || std::stoi(width) < 1 || std::stoi(width) > MaxWidth)
                return fail(CORE_TEXT_NOOP("NameTemplate", "{%1} in the name template: only {n}, {k}, {N} and {track} take a width, from 1 to 32 "
                            "digits ({n:05})"),
                            {inside});
            field.width = std::stoi(width);
        }
        if (!literal.empty())
            parsed.tokens.push_back({true, std::exchange(literal, {}), Field::Base, 0});
        parsed.tokens.push_back(field);
        // The loop's ++i then steps past the closing "}".
        i = close;
    }
    if (!literal.empty())
        parsed.tokens.push_back({true, literal, Field::Base, 0});
    return parsed;
}

// Refused by Linux (the separator, NUL) or by Windows (the rest, and control characters).
bool Refused(unsigned char c)
{
    // Bytes from 0x80 up pass, so the bytes of UTF-8 letters are kept.
    return c < 0x20 || c == 0x7f || std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
}

// Each refused byte is replaced by one "_", so the length never changes, and cutting a field by
// some bytes shortens the stem by that much for each place it appears.
std::string Safe(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (Refused(static_cast<unsigned char>(c)))
            c = '_';
    }
    return out;
}

// Zeros go only in front and never cut a number: Padded(7, 3) is "007", Padded(1234, 3) stays
// "1234", and width 0 adds none.
std::string Padded(long long value, int width)
{
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

// The track tag's number ("3/12" is 3), else the piece's number from 1.
long long TrackNumber(const PieceNameFields& fields)
{
    // At most 12 leading digits are read, which keeps stoll far inside long long; "0012/20" gives
    // 12, and "A1" falls back to n + 1.
    std::size_t digits = 0;
    while (digits < fields.track.size() && digits < 12 && fields.track[digits] >= '0' && fields.track[digits] <= '9')
        ++digits;
    return digits == 0 ? fields.n + 1 : std::stoll(fields.track.substr(0, digits));
}

std::string FieldText(const Token& token, const PieceNameFields& fields)
{
    switch (token.field) {
    // The base alone is not passed through Safe.
    case Field::Base: return fields.base;
    case Field::Number: return Padded(fields.n, token.width);
    case Field::Ordinal: return Padded(fields.n + 1, token.width);
    case Field::Count: return Padded(fields.count, token.width);
    case Field::Track: return Padded(TrackNumber(fields), token.width);
    case Field::Title: return Safe(fields.title);
    case Field::Artist: return Safe(fields.artist);
    case Field::Album: return Safe(fields.album);
    }
    return {};
}

bool HasBase(const std::vector<Token>& tokens)
{
    return std::any_of(tokens.begin(), tokens.end(), [](const Token& t) { return !t.literal && t.field == Field::Base; });
}

// The suffix follows only the first {base}: "{n:02}-{base}{base}" with base "x", n 3 and suffix "
// (2)" gives "03-x (2)x".
std::string Stem(const std::vector<Token>& tokens, const PieceNameFields& fields, const std::string& suffix)
{
    std::string stem;
    bool suffixed = false;
    for (const Token& token : tokens) {
        if (token.literal) {
            stem += Safe(token.text);
            continue;
        }
        stem += FieldText(token, fields);
        if (token.field == Field::Base && !suffixed) {
            stem += suffix;
            suffixed = true;
        }
    }
    return suffixed ? stem : stem + suffix;
}

// `text` cut to at most `bytes`, never inside a character.
void CutUtf8(std::string& text, std::size_t bytes)
{
    if (text.size() <= bytes)
        return;
    // Continuation bytes look like 10xxxxxx; stepping back until text[bytes] is not one puts the
    // cut before a character's first byte, so "aé" (61 C3 A9) cut to 2 keeps only "a".
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xc0) == 0x80)
        --bytes;
    text.resize(bytes);
}

} // namespace

std::string NameTemplateError(const std::string& text)
{
    if (text.empty())
        return CoreText("NameTemplate", "the name template is empty");
    return Parse(text).error;
}

std::string RenderPieceName(const std::string& text, const PieceNameFields& fields, const std::string& suffix,
                            const std::string& extension)
{
    Parsed parsed = Parse(text);
    // A template that fails to parse, or parses to nothing, still yields a name in the default
    // form.
    if (!parsed.error.empty() || parsed.tokens.empty())
        parsed = Parse(DefaultNameTemplate);
    PieceNameFields shortened = fields;
    // An extension of 255 bytes or more leaves no room at all.
    const std::size_t room = MaxNameBytes > extension.size() ? MaxNameBytes - extension.size() : 0;
    std::string stem = Stem(parsed.tokens, shortened, suffix);
    // Too long: the longest texts give way first, then whatever the template itself says.
    for (int round = 0; stem.size() > room && round < 8; ++round) {
        // Only a strictly longer text replaces the candidate, so ties go to the earlier one in
        // title, album, artist, base order.
        std::string* longest = &shortened.title;
        for (std::string* text : {&shortened.album, &shortened.artist, &shortened.base}) {
            if (text->size() > longest->size())
                longest = text;
        }
        if (longest->empty())
            break;
        // The longest text loses the excess, or everything if the excess is larger: with room 251,
        // a stem of 300 and a title of 120 bytes, the title drops to 71. The final CutUtf8 takes
        // care of whatever eight rounds leave, such as long literals or numbers.
        CutUtf8(*longest, longest->size() - std::min(longest->size(), stem.size() - room));
        stem = Stem(parsed.tokens, shortened, suffix);
    }
    CutUtf8(stem, room);
    // Nothing but dots: no name of its own ("." and ".." are folders).
    if (std::all_of(stem.begin(), stem.end(), [](char c) { return c == '.' || c == ' '; }) && text != DefaultNameTemplate)
        return RenderPieceName(DefaultNameTemplate, fields, suffix, extension);
    // A name ending in a dot or a space is one Windows cannot open.
    for (std::size_t end = stem.size(); end > 0 && (stem[end - 1] == '.' || stem[end - 1] == ' '); --end)
        stem[end - 1] = '_';
    return stem + extension;
}

bool IsTemplatePiece(const std::string& name, const std::string& text, const PieceNameFields& fields,
                     const std::string& extension)
{
    // Example: "{base}-{n:03}" with base "song" and ".mp3" accepts "song-007.mp3" but not
    // "song-7.mp3".
    const Parsed parsed = Parse(text);
    if (!parsed.error.empty() || !HasBase(parsed.tokens) || !name.ends_with(extension))
        return false;
    const std::string_view stem = std::string_view(name).substr(0, name.size() - extension.size());
    std::size_t at = 0;
    bool numbered = false;
    for (const Token& token : parsed.tokens) {
        if (!token.literal && (token.field == Field::Title || token.field == Field::Track))
            return false;
        // Title and track have already returned false, so this means {n}, {k} or {N}.
        const bool number = !token.literal && token.field != Field::Base && token.field != Field::Artist
                            && token.field != Field::Album;
        if (number) {
            if (token.width == 0)
                return false;
            // Exactly `width` digits are taken whatever their value, so "song-007" and "song-123"
            // both match.
            for (int i = 0; i < token.width; ++i, ++at) {
                if (at >= stem.size() || stem[at] < '0' || stem[at] > '9')
                    return false;
            }
            // {N} is the same for every piece of a set, so at least one {n} or {k} must appear
            // before a name can count as numbered.
            numbered = numbered || token.field == Field::Number || token.field == Field::Ordinal;
            continue;
        }
        const std::string part = token.literal ? Safe(token.text) : FieldText(token, fields);
        // Literals are compared in the form Stem writes them. A name carrying a suffix such as "
        // (2)" has bytes no token covers, so it does not match.
        if (stem.substr(at, part.size()) != part)
            return false;
        at += part.size();
    }
    return numbered && at == stem.size();
}

} // namespace brisquel
