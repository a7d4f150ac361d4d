#pragma once

#include "engine/piece_naming.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace brisquel {

// Where one file's pieces are written, and the names they take.
struct OutputClaim
{
    std::string folder;     // the output folder, ending in a separator
    std::string workFolder; // where the converter writes: a private folder, or `folder` itself
    std::string plainBase;  // the input's own base name
    std::string baseName;   // the base name the pieces take
    std::string extension;
    std::string note;       // why baseName is not plainBase, for the report; empty when the
                            // same-named input rule alone made it so
    ExistingOutputs existing = ExistingOutputs::Overwrite;
    bool active = false;    // holds a name until placed or released
};

// The pieces placed in the output folder, or why they could not be.
struct PlacedPieces
{
    std::vector<std::string> names;
    std::string error;
    std::string note;
};

// Chooses each file's output names and puts the pieces in place, for one batch at a time.
//
// A name is chosen when its file starts, so files started in queue order get names in queue
// order whichever ends first. It never writes over an input of the batch (queued, converting or
// done), nor over what an earlier file of the batch wrote or is writing, nor over names that
// another running batch, of either front end, holds in the same folder; results of earlier
// batches are replaced, as before.
//
// The converter writes into a hidden folder of the batch's own inside the output folder (the
// same file system, so a piece moves into place whole). That folder is locked for the batch's
// lifetime and holds one sub-folder per name the batch holds, which is how other batches see
// the names. A batch that was killed leaves its folder unlocked; the next batch to choose names
// there removes it.
class OutputNames
{
public:
    OutputNames() = default;
    OutputNames(const OutputNames&) = delete;
    OutputNames& operator=(const OutputNames&) = delete;
    ~OutputNames() { endBatch(); }

    // Files the batch was given (queue paths, and the originals of temporary copies). Each
    // stays an input of the batch once noted, after it has left the queue too.
    void noteInputs(const std::vector<std::string>& paths);

    // Names for the pieces of an input whose base name is `plainBase`, in `folder` (ending in
    // a separator).
    OutputClaim claim(const std::string& folder, const std::string& plainBase, const std::string& extension,
                      ExistingOutputs existing = ExistingOutputs::Overwrite);

    // Moves the finished pieces (names in the claim's work folder) into the output folder
    // under the names their templates give (`named`, one per piece; none: the default); a
    // set one of whose names has since become an input of the batch, or is otherwise taken,
    // takes the next free number as a whole, and pieces of one name within the set are
    // numbered. When existing names are overwritten, the pieces an earlier batch wrote for
    // the same base name that this set lacks are removed, so the folder holds one set, and
    // the note names them.
    PlacedPieces place(OutputClaim& claim, const std::vector<std::string>& pieces,
                       const std::vector<NamedPiece>& named = {});

    // The file was not converted: what it wrote is removed and its names are free again.
    void release(OutputClaim& claim);

    // Removes the batch's hidden folders and forgets its names.
    void endBatch();

private:
    using FolderIdentity = std::pair<unsigned long long, unsigned long long>;
    struct RunFolder
    {
        std::string path; // empty: none could be made; the converter then writes in place
        int lock = -1;
        std::vector<std::string> held; // first-piece names this batch holds in the folder
        std::vector<std::string> placed;
    };

    RunFolder& runFolder(const FolderIdentity& identity, const std::string& folder);
    std::optional<FolderIdentity> identityOf(const std::string& folder);
    std::vector<std::string> inputsIn(const FolderIdentity& identity) const;
    std::vector<std::string> finalNames(const OutputClaim& claim, const std::vector<std::string>& pieces,
                                        const std::vector<NamedPiece>& named, const std::vector<std::string>& taken,
                                        std::string& base, std::string& collided) const;
    // The names it removed, in name order.
    std::vector<std::string> removeEarlierPieces(const OutputClaim& claim, const std::vector<NamedPiece>& named,
                                                 const std::string& base,
                             const std::vector<std::string>& kept);

    std::map<FolderIdentity, RunFolder> m_runs;
    std::map<FolderIdentity, std::set<std::string>> m_inputs;
    std::unordered_map<std::string, std::optional<FolderIdentity>> m_identities;
};

// Names of the hidden folders, so that whoever lists an output folder can tell them.
inline constexpr const char* PartialFolderPrefix = ".brisquel-partial-";

} // namespace brisquel
