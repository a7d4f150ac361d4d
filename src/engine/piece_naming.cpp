/*
 * Gathers what each output piece is named from: the input's tags, read from the converter's probe
 * text or from the header, and each planned piece's title, number and tags. It then picks the name
 * template for each piece. Keys are compared in lower case throughout, so tag names match whatever
 * case the source used.
 */
#include "engine/piece_naming.h"

#include "engine/piece_tags.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace brisquel {

namespace {

std::string Lowered(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A piece's own tag wins, matched in any case. Otherwise the input's tag is used, whose keys are
// already lower case. The result is empty when neither has the tag.
std::string TagOf(const PieceTags& tags, const std::map<std::string, std::string>& inputTags, const std::string& key)
{
    for (const auto& [name, value] : tags) {
        if (Lowered(name) == key)
            return value;
    }
    const auto found = inputTags.find(key);
    return found == inputTags.end() ? std::string() : found->second;
}

} // namespace

bool PiecesCarryTitles(const SplitPlan& plan)
{
    return std::any_of(plan.pieces.begin(), plan.pieces.end(), [](const PlannedPiece& p) { return !p.title.empty(); });
}

std::map<std::string, std::string> ProbedTags(const std::string& probe)
{
    std::map<std::string, std::string> tags;
    std::istringstream lines(probe);
    std::string line;
    bool inInput = false;
    bool inMetadata = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.starts_with("Input #")) {
            // A later input's block is read only while no tag has been taken yet, so the first
            // input that has tags is the one used.
            inInput = tags.empty();
            continue;
        }
        if (!inInput)
            continue;
        const std::size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos)
            continue;
        if (line.compare(indent, 9, "Metadata:") == 0) {
            inMetadata = true;
            continue;
        }
        const std::size_t colon = line.find(" : ");
        // A tag line sits at least four spaces in under a Metadata: line and holds " : "; any
        // other line ends the block. For example, "    title           : Intro" gives the key
        // "title" and the value "Intro" once the key's trailing spaces are cut.
        if (!inMetadata || indent < 4 || colon == std::string::npos) {
            inMetadata = false;
            continue;
        }
        std::string key = line.substr(indent, colon - indent);
        key.erase(key.find_last_not_of(' ') + 1);
        // emplace keeps the first value of a key, so the file's own tags, which are listed before
        // its streams', win.
        tags.emplace(Lowered(key), line.substr(colon + 3));
    }
    return tags;
}

std::map<std::string, std::string> NamingTags(const PieceTags& tags)
{
    std::map<std::string, std::string> named;
    for (const auto& [key, value] : tags)
        named.emplace(Lowered(key), value);
    return named;
}

std::vector<NamedPiece> NamedPieces(const OutputNaming& naming, const SplitPlan& plan, std::size_t count,
                                    const std::map<std::string, std::string>& inputTags)
{
    const bool titled = naming.nameTemplate.empty() && PiecesCarryTitles(plan);
    std::vector<NamedPiece> pieces;
    for (std::size_t i = 0; i < count; ++i) {
        // `count` may exceed the plan's pieces. The extra ones get an empty plan entry, so they
        // have no title or tags and take the default template.
        const PlannedPiece planned = i < plan.pieces.size() ? plan.pieces[i] : PlannedPiece{};
        NamedPiece piece;
        const PieceNumber number = PieceNumberOf(plan.pieces, i, count);
        // n is one below the number PieceNumberOf gives.
        piece.fields.n = number.number - 1;
        piece.fields.count = number.count;
        piece.numberedBySheet = i < plan.pieces.size() && plan.pieces[i].number > 0;
        piece.fields.title = planned.title;
        piece.fields.artist = TagOf(planned.tags, inputTags, "artist");
        piece.fields.album = TagOf(planned.tags, inputTags, "album");
        // The track comes only from the piece's own tags, so the input's track tag never names a
        // piece.
        piece.fields.track = TagOf(planned.tags, {}, "track");
        // A user template always wins. The titled default is used only when some piece carries a
        // title and this one does too.
        piece.nameTemplate = !naming.nameTemplate.empty() ? naming.nameTemplate
                           : titled && !planned.title.empty() ? TitledNameTemplate
                                                              : DefaultNameTemplate;
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

} // namespace brisquel
