#pragma once

#include "engine/name_template.h"
#include "engine/split_plan.h"

#include <map>
#include <string>
#include <vector>

namespace brisquel {

// What a batch does with names that are in the output folder already.
enum class ExistingOutputs
{
    Overwrite, // replace them, and remove the pieces of the same input that the new set lacks
    Skip,      // leave a file whose first piece is there
    KeepBoth   // number the new set as a same-named input's set is numbered
};

struct OutputNaming
{
    std::string nameTemplate; // empty: the default for the file's pieces
    ExistingOutputs existing = ExistingOutputs::Overwrite;
};

// The template one piece is named by.
struct NamedPiece
{
    std::string nameTemplate;
    PieceNameFields fields;
    // fields.n is a cue sheet's track, not the piece's place among the converter's pieces.
    bool numberedBySheet = false;
};

// Whether a plan's pieces carry titles of their own (chapters, a cue sheet, titled cuts),
// so that they are named by them unless the user chose a template.
bool PiecesCarryTitles(const SplitPlan& plan);

// The tags of the input as the converter's probe lists them, keys in lower case; the first
// of each (the file's own before its streams').
std::map<std::string, std::string> ProbedTags(const std::string& probe);

// The same of tags read otherwise (from the input's header).
std::map<std::string, std::string> NamingTags(const PieceTags& tags);

// The templates and fields of `count` pieces of `base`. A piece's own tags come before the
// input's; a piece without a title under the titled default is named the default way.
std::vector<NamedPiece> NamedPieces(const OutputNaming& naming, const SplitPlan& plan, std::size_t count,
                                    const std::map<std::string, std::string>& inputTags);

} // namespace brisquel
