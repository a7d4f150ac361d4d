/*
 * Picks base names for each input's output pieces that clash with nothing, and moves finished
 * pieces into place, coordinating with other running batches through the file system. claim
 * reserves a name under a per-folder flock and records it as a sub-folder of the batch's locked
 * hidden folder. place renames the pieces from the work folder into the output folder, checking
 * inputs and other batches again. release and endBatch undo the reservations. Folders are keyed by
 * device and inode, so two spellings of one folder share a RunFolder and an input set.
 */
#include "engine/output_names.h"

#include "engine/segment_files.h"
#include "input/delete_folder_tree.h"
#include "input/get_file.h"
#include "text/core_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisquel {

namespace {

// FillIn replaces %1 with the chosen base name and %2 with the clashing name.
constexpr const char* InputNote = CORE_TEXT_NOOP("OutputNames", "pieces named \"%1\", as %2 is an input of this batch");
constexpr const char* OtherRunNote =
    CORE_TEXT_NOOP("OutputNames", "pieces named \"%1\", as another conversion is writing %2");
constexpr const char* PresentNote =
    CORE_TEXT_NOOP("OutputNames", "pieces named \"%1\", as %2 is in the output folder already");
constexpr const char* RemovedNote = CORE_TEXT_NOOP("OutputNames", "removed from an earlier run: %1");
constexpr const char* SameNameNote =
    CORE_TEXT_NOOP("OutputNames", "pieces named \"%1\", as another file of this batch has a piece named %2");

// Device and inode of the folder, so that different path spellings of one folder compare equal; an
// empty folder means the current one.
std::optional<std::pair<unsigned long long, unsigned long long>> StatIdentity(const std::string& folder)
{
    struct stat info {};
    if (stat(folder.empty() ? "." : folder.c_str(), &info) != 0)
        return std::nullopt;
    return std::pair<unsigned long long, unsigned long long>{info.st_dev, info.st_ino};
}

// Keeps the trailing separator, so a file name can be appended directly; a bare name is taken to
// lie in ".".
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind(PathSeparator);
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// Names are chosen by one batch at a time in a folder. Another batch holds the lock only while
// it chooses, so the wait is short; a lock that some other program keeps is waited for a
// bounded time, then passed over.
class FolderLock
{
public:
    // Retries a non-blocking exclusive lock up to 2000 times, one millisecond apart, so for about
    // two seconds, before going on without it. Any error other than EWOULDBLOCK, or a folder that
    // cannot be opened, also leaves it unlocked.
    explicit FolderLock(const std::string& folder)
        : m_fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        for (int tries = 0; m_fd >= 0 && tries < 2000; ++tries) {
            if (flock(m_fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK)
                return;
            usleep(1000);
        }
    }
    // Closing the descriptor drops the flock, so the lock lasts exactly as long as the object's
    // scope.
    ~FolderLock()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_fd;
};

// mkdtemp replaces six X characters, so a hidden folder name is the prefix plus exactly six
// characters.
bool IsPartialFolderName(const std::string& name)
{
    const std::string_view prefix = PartialFolderPrefix;
    return name.size() == prefix.size() + 6 && name.starts_with(prefix);
}

std::vector<std::string> NamesInFolder(int folderFd)
{
    std::vector<std::string> names;
    // fdopendir takes ownership of the descriptor it is given, and closedir closes it. A duplicate
    // is used so the caller's descriptor stays open.
    const int fd = dup(folderFd);
    DIR* dir = fd >= 0 ? fdopendir(fd) : nullptr;
    if (!dir) {
        if (fd >= 0)
            close(fd);
        return names;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    return names;
}

// The names that other running batches hold in `folder`. The hidden folder of a batch that is
// gone (its lock free) is removed when it is the user's own.
std::vector<std::string> NamesHeldByOthers(const std::string& folder, const std::string& ownPath)
{
    std::vector<std::string> held;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return held;
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // Skips every entry except hidden batch folders, and skips this batch's own.
        if (!IsPartialFolderName(name) || folder + name == ownPath)
            continue;
        // O_NOFOLLOW keeps a symbolic link with a hidden-folder name from being followed.
        const int fd = openat(dirfd(dir), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info {};
        // A shared lock that cannot be taken means a live batch holds the folder exclusively; the
        // names of its sub-folders are the names that batch holds.
        if (flock(fd, LOCK_SH | LOCK_NB) != 0) {
            const std::vector<std::string> names = NamesInFolder(fd);
            held.insert(held.end(), names.begin(), names.end());
        } else if (fstat(fd, &info) == 0 && info.st_uid == geteuid()) {
            stale.push_back(folder + name);
        }
        close(fd);
    }
    closedir(dir);
    // Removal waits until the listing is closed, so nothing is deleted while readdir walks the
    // folder.
    for (const std::string& path : stale)
        DeleteFolderTree(path, {});
    return held;
}

// The first of `names` that is a piece of `baseName`.
std::string PieceAmong(const std::vector<std::string>& names, const std::string& baseName, const std::string& extension)
{
    // Empty when none is; the callers use that to tell which list caused the rename.
    const auto found = std::find_if(names.begin(), names.end(),
                                    [&](const std::string& name) { return IsSegmentName(name, baseName, extension); });
    return found == names.end() ? std::string() : *found;
}

// Concatenates the lists in order. Duplicates are kept, which does not matter for membership
// tests.
std::vector<std::string> Joined(std::initializer_list<const std::vector<std::string>*> lists)
{
    std::vector<std::string> all;
    for (const auto* list : lists)
        all.insert(all.end(), list->begin(), list->end());
    return all;
}

// Every entry name, sub-folders included, sorted; empty when the folder cannot be opened.
std::vector<std::string> FilesInFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::vector<std::string> names = NamesInFolder(fd);
    close(fd);
    std::sort(names.begin(), names.end());
    return names;
}

bool Among(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

std::optional<OutputNames::FolderIdentity> OutputNames::identityOf(const std::string& folder)
{
    // Failures are cached too, so a folder that could not be stat'ed stays without identity for
    // the rest of the batch.
    const auto known = m_identities.find(folder);
    if (known != m_identities.end())
        return known->second;
    return m_identities.emplace(folder, StatIdentity(folder)).first->second;
}

void OutputNames::noteInputs(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        // Inputs whose folder cannot be stat'ed are not recorded.
        if (const auto identity = identityOf(FolderOf(path)))
            m_inputs[*identity].insert(GetFileName(path));
    }
}

std::vector<std::string> OutputNames::inputsIn(const FolderIdentity& identity) const
{
    const auto inputs = m_inputs.find(identity);
    return inputs == m_inputs.end() ? std::vector<std::string>{}
                                    : std::vector<std::string>(inputs->second.begin(), inputs->second.end());
}

OutputNames::RunFolder& OutputNames::runFolder(const FolderIdentity& identity, const std::string& folder)
{
    // The hidden folder is made once per folder per batch. A failed attempt is remembered as an
    // entry with an empty path and is not retried.
    const auto known = m_runs.find(identity);
    if (known != m_runs.end())
        return known->second;
    RunFolder& run = m_runs[identity];
    std::string path = folder + PartialFolderPrefix + "XXXXXX";
    // mkdtemp writes the random characters into path in place.
    if (!mkdtemp(path.data()))
        return run;
    // Held until the batch ends, so other batches can tell that its names are taken.
    run.lock = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Without the exclusive lock the folder would look stale to others, so it is removed and the
    // batch writes in place.
    if (run.lock < 0 || flock(run.lock, LOCK_EX | LOCK_NB) != 0) {
        if (run.lock >= 0)
            close(run.lock);
        run.lock = -1;
        rmdir(path.c_str());
        return run;
    }
    run.path = std::move(path);
    return run;
}

OutputClaim OutputNames::claim(const std::string& folder, const std::string& plainBase, const std::string& extension,
                               ExistingOutputs existing)
{
    // Until a name is reserved, the claim is inactive and writes straight into the folder under
    // the plain base name.
    OutputClaim claim{folder, folder, plainBase, plainBase, extension, {}, existing, false};
    const auto identity = StatIdentity(folder);
    // An output folder that cannot be stat'ed gets the plain name and no reservation.
    if (!identity)
        return claim;
    // Held while names are read and the new name is reserved, so two batches cannot pick the same
    // name at once.
    const FolderLock lock(folder);
    RunFolder& run = runFolder(*identity, folder);
    const std::vector<std::string> others = NamesHeldByOthers(folder, run.path);
    const std::vector<std::string> inputs = inputsIn(*identity);
    // Files already present count as taken only when both old and new are kept; otherwise they are
    // overwritten.
    const std::vector<std::string> present = existing == ExistingOutputs::KeepBoth ? FilesInFolder(folder)
                                                                                   : std::vector<std::string>{};
    claim.baseName =
        UniqueOutputBaseName(plainBase, extension, Joined({&run.placed, &run.held, &others, &inputs, &present}));
    // The note names the first cause found, checked in this order: batch input, another batch,
    // existing file. A clash only with this batch's own names leaves it empty.
    if (claim.baseName != plainBase) {
        if (const std::string input = PieceAmong(inputs, plainBase, extension); !input.empty())
            claim.note = FillIn(CoreText("OutputNames", InputNote), {claim.baseName, input});
        else if (const std::string other = PieceAmong(others, plainBase, extension); !other.empty())
            claim.note = FillIn(CoreText("OutputNames", OtherRunNote), {claim.baseName, other});
        else if (const std::string kept = PieceAmong(present, plainBase, extension); !kept.empty())
            claim.note = FillIn(CoreText("OutputNames", PresentNote), {claim.baseName, kept});
    }
    // The name of the set's first piece stands for the whole set, both in run.held and in the
    // hidden folder.
    const std::string held = claim.baseName + "00000" + extension;
    run.held.push_back(held);
    claim.active = true;
    // The sub-folder publishes the reservation to other batches and also serves as the converter's
    // private work folder. If it cannot be made, the converter writes into the output folder
    // itself.
    if (!run.path.empty() && mkdir((run.path + PathSeparator + held).c_str(), 0700) == 0)
        claim.workFolder = run.path + PathSeparator + held + PathSeparator;
    return claim;
}

PlacedPieces OutputNames::place(OutputClaim& claim, const std::vector<std::string>& pieces,
                                const std::vector<NamedPiece>& named)
{
    PlacedPieces placed;
    const auto identity = StatIdentity(claim.folder);
    // Without a reservation or a folder identity, the pieces are reported under the names they
    // already have.
    if (!claim.active || !identity) {
        placed.names = pieces;
        return placed;
    }
    RunFolder& run = runFolder(*identity, claim.folder);
    // Pieces written in place already carry their final names, so they are only recorded as
    // placed.
    if (claim.workFolder == claim.folder) {
        run.placed.insert(run.placed.end(), pieces.begin(), pieces.end());
        placed.names = pieces;
        return placed;
    }
    const FolderLock lock(claim.folder);
    // An input added to the batch since the names were chosen may lie under one of them.
    const std::vector<std::string> inputs = inputsIn(*identity);
    std::string baseName = claim.baseName;
    // Only the first piece that would land on an input forces a new base name. The new name is
    // reserved as claim reserves one, and the loop stops.
    for (const std::string& piece : pieces) {
        const std::string name = baseName + piece.substr(claim.baseName.size());
        if (std::find(inputs.begin(), inputs.end(), name) == inputs.end())
            continue;
        const std::vector<std::string> others = NamesHeldByOthers(claim.folder, run.path);
        baseName = UniqueOutputBaseName(claim.plainBase, claim.extension,
                                        Joined({&run.placed, &run.held, &others, &inputs}));
        run.held.push_back(baseName + "00000" + claim.extension);
        mkdir((run.path + PathSeparator + run.held.back()).c_str(), 0700);
        placed.note = FillIn(CoreText("OutputNames", InputNote), {baseName, name});
        break;
    }
    const std::vector<std::string> others = NamesHeldByOthers(claim.folder, run.path);
    const std::vector<std::string> present = claim.existing == ExistingOutputs::KeepBoth ? FilesInFolder(claim.folder)
                                                                                         : std::vector<std::string>{};
    // The names this file holds itself are no obstacle to it.
    std::vector<std::string> held = run.held;
    // Both the original and any replacement reservation of this claim are dropped from the copy,
    // one entry each, so the set does not collide with itself.
    for (const std::string& own : {claim.baseName + "00000" + claim.extension, baseName + "00000" + claim.extension}) {
        if (const auto found = std::find(held.begin(), held.end(), own); found != held.end())
            held.erase(found);
    }
    OutputClaim chosen = claim;
    chosen.baseName = baseName;
    std::string collided;
    // finalNames may change baseName again, and it reports in collided the first taken name it
    // met.
    const std::vector<std::string> names =
        finalNames(chosen, pieces, named, Joined({&run.placed, &held, &others, &inputs, &present}), baseName, collided);
    // The cause is looked up in the same order as in claim, with this batch's own earlier pieces
    // as the fallback.
    if (!collided.empty())
        placed.note = FillIn(CoreText("OutputNames", Among(inputs, collided)    ? InputNote
                                                     : Among(present, collided) ? PresentNote
                                                     : Among(others, collided)  ? OtherRunNote
                                                                                : SameNameNote),
                             {baseName, collided});
    // If a rename fails, pieces this call already moved are unlinked and no names are reported.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Replaces a result of an earlier batch whole: a reader sees the old piece or the new.
        if (rename((claim.workFolder + pieces[i]).c_str(), (claim.folder + names[i]).c_str()) != 0) {
            placed.error = CoreText("OutputNames", "cannot move a piece into the output folder: ") + std::strerror(errno);
            for (const std::string& moved : placed.names)
                unlink((claim.folder + moved).c_str());
            placed.names.clear();
            return placed;
        }
        placed.names.push_back(names[i]);
        // Held, so that another running batch numbers a set that would take the same name.
        if (!run.path.empty())
            mkdir((run.path + PathSeparator + names[i]).c_str(), 0700);
    }
    // Pieces of an earlier run under the same base are removed only when overwriting. Names of
    // this batch, of other batches, of inputs and of the set just placed are kept.
    if (claim.existing == ExistingOutputs::Overwrite) {
        const std::vector<std::string> removed =
            removeEarlierPieces(claim, named, baseName, Joined({&run.placed, &others, &inputs, &placed.names}));
        std::string names;
        for (const std::string& name : removed)
            names += (names.empty() ? "" : ", ") + name;
        // The removed names are listed with commas and appended after any earlier note with a
        // semicolon.
        if (!removed.empty())
            placed.note += (placed.note.empty() ? "" : "; ") + FillIn(CoreText("OutputNames", RemovedNote), {names});
    }
    run.placed.insert(run.placed.end(), placed.names.begin(), placed.names.end());
    // The claim now carries the base name the set ended with, which release uses to find its
    // reservation.
    claim.baseName = baseName;
    return placed;
}

std::vector<std::string> OutputNames::finalNames(const OutputClaim& claim, const std::vector<std::string>& pieces,
                                                 const std::vector<NamedPiece>& named,
                                                 const std::vector<std::string>& taken, std::string& base,
                                                 std::string& collided) const
{
    // A piece's number is the one the converter gave it, unless its sheet numbers it.
    const auto render = [&](std::size_t i, const std::string& setBase, const std::string& suffix) {
        // A piece beyond the named list falls back to the default template with empty fields.
        NamedPiece piece = i < named.size() ? named[i] : NamedPiece{DefaultNameTemplate, {}};
        const std::string& name = pieces[i];
        // The converter's number is whatever lies between the base name and the extension: base
        // "song" and piece "song007.ogg" give "007", so n = 7. When that is empty or longer than
        // twelve digits, the piece's index is used instead, which keeps stoll within range.
        const std::string digits =
            name.substr(claim.baseName.size(), name.size() - claim.baseName.size() - claim.extension.size());
        if (!piece.numberedBySheet)
            piece.fields.n = digits.empty() || digits.size() > 12 ? static_cast<long long>(i) : std::stoll(digits);
        piece.fields.base = setBase;
        return RenderPieceName(piece.nameTemplate, piece.fields, suffix, claim.extension);
    };
    const std::set<std::string> takenNames(taken.begin(), taken.end());
    std::vector<std::string> names;
    // The set as a whole takes the first number none of whose names is taken, as a
    // same-named input's set does.
    for (std::size_t number = 1;; ++number) {
        // Number 1 keeps the claimed base. From 2 on, the set is rendered from the plain base with
        // " (2)", " (3)" and so on as suffix, e.g. "song (2)".
        base = number == 1 ? claim.baseName : claim.plainBase + " (" + std::to_string(number) + ")";
        const std::string suffix = number == 1 ? std::string() : " (" + std::to_string(number) + ")";
        names.clear();
        for (std::size_t i = 0; i < pieces.size(); ++i)
            names.push_back(number == 1 ? render(i, base, {}) : render(i, claim.plainBase, suffix));
        const auto taken = std::find_if(names.begin(), names.end(), [&](const std::string& n) { return takenNames.contains(n); });
        if (taken == names.end())
            break;
        // Only the first clash is kept: the one that moved the set off the claimed base.
        if (collided.empty())
            collided = *taken;
    }
    // Pieces of one name within the set are numbered one by one.
    std::set<std::string> used;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A duplicate within the set gets " (2)", then " (3)", until its name is unused; the first
        // piece of a name keeps it.
        for (std::size_t number = 2; used.contains(names[i]); ++number)
            names[i] = render(i, base, " (" + std::to_string(number) + ")");
        used.insert(names[i]);
    }
    return names;
}

std::vector<std::string> OutputNames::removeEarlierPieces(const OutputClaim& claim, const std::vector<NamedPiece>& named,
                                                          const std::string& base, const std::vector<std::string>& kept)
{
    std::vector<std::string> removed;
    std::set<std::string> templates;
    // Every template the set used is tried, so pieces named by any of them match; without
    // templates the default stands in.
    for (const NamedPiece& piece : named)
        templates.insert(piece.nameTemplate);
    if (named.empty())
        templates.insert(DefaultNameTemplate);
    // The other fields come from the first piece, with the final base put in their place.
    PieceNameFields fields = named.empty() ? PieceNameFields{} : named.front().fields;
    fields.base = base;
    for (const std::string& name : FilesInFolder(claim.folder)) {
        if (Among(kept, name))
            continue;
        const bool piece = std::any_of(templates.begin(), templates.end(), [&](const std::string& text) {
            return IsTemplatePiece(name, text, fields, claim.extension);
        });
        struct stat info {};
        // lstat limits removal to regular files, so links and folders that match a template are
        // left.
        if (piece && lstat((claim.folder + name).c_str(), &info) == 0 && S_ISREG(info.st_mode)
            && unlink((claim.folder + name).c_str()) == 0)
            removed.push_back(name);
    }
    std::sort(removed.begin(), removed.end());
    return removed;
}

void OutputNames::release(OutputClaim& claim)
{
    // An inactive claim has nothing to undo. The flag is cleared first, so a second call returns
    // here.
    if (!claim.active)
        return;
    claim.active = false;
    // Only a private work folder is deleted, together with everything the converter wrote into it.
    if (claim.workFolder != claim.folder)
        DeleteFolderTree(claim.workFolder, {});
    const auto identity = StatIdentity(claim.folder);
    if (!identity)
        return;
    const auto run = m_runs.find(*identity);
    if (run == m_runs.end())
        return;
    std::vector<std::string>& held = run->second.held;
    // Dropping the entry frees the name for later claims of this batch.
    if (const auto name = std::find(held.begin(), held.end(), claim.baseName + "00000" + claim.extension);
        name != held.end())
        held.erase(name);
}

void OutputNames::endBatch()
{
    // Each hidden folder is deleted before its lock is closed, so no other batch sees it unlocked
    // and removes it in the meantime.
    for (auto& [identity, run] : m_runs) {
        if (!run.path.empty())
            DeleteFolderTree(run.path, {});
        if (run.lock >= 0)
            close(run.lock);
    }
    // Clearing the identity cache makes the next batch stat folders afresh.
    m_runs.clear();
    m_inputs.clear();
    m_identities.clear();
}

} // namespace brisquel
