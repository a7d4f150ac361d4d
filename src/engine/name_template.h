#pragma once

#include <string>

namespace brisquel {

// What one piece's name may say.
struct PieceNameFields
{
    std::string base = {}; // the input's base name, as the set takes it
    long long n = 0;  // the piece's number from 0
    long long count = 0;
    std::string title = {};
    std::string artist = {};
    std::string album = {};
    std::string track = {}; // the piece's track tag; empty: its number from 1
};

// The names pieces take unless the user gives a template: the input's name and a number, or,
// for pieces that carry titles (chapters, a cue sheet, titled cuts), the track and its title.
inline constexpr const char* DefaultNameTemplate = "{base}{n:05}";
inline constexpr const char* TitledNameTemplate = "{k:02} - {title}";

// Empty when `text` is a name template; otherwise what is wrong with it, for a message.
std::string NameTemplateError(const std::string& text);

// The name `text` (a valid template) gives a piece: characters a file system refuses become
// "_", the name holds at most 255 bytes with its extension, and a name that would be empty
// takes the default form. `suffix` (" (2)" ...) numbers a name that is taken: it follows
// {base}, or ends the name before its extension when the template has no {base}. The base
// name is kept as it is, as the file system it was read from holds it.
std::string RenderPieceName(const std::string& text, const PieceNameFields& fields, const std::string& suffix,
                            const std::string& extension);

// Whether `name` is one of the pieces that `text` gives `fields.base` (any number). False
// for every name where the template cannot tell its pieces from other files: without
// {base}, with a title or track, or with a number of no fixed width.
bool IsTemplatePiece(const std::string& name, const std::string& text, const PieceNameFields& fields,
                     const std::string& extension);

} // namespace brisquel
