// The batch driver's naming step: what a file does with pieces already in the output folder,
// and the names its pieces take.
#include "engine/batch_driver.h"

#include "engine/batch_listener.h"
#include "engine/batch_source.h"
#include "engine/piece_cuts.h"
#include "text/core_text.h"

#include <sys/stat.h>

namespace brisquel {

// Names come from the slot's naming settings, split plan and input tags, so they can be asked for
// before the conversion as well as after it.
std::vector<NamedPiece> BatchDriver::namedPieces(const Slot& slot, std::size_t count) const
{
    return NamedPieces(slot.naming, slot.plan, count, slot.inputTags);
}

std::optional<BatchDriver::FileEnd> BatchDriver::skipExisting(Slot& slot, const std::string& source,
                                                              std::optional<double> duration)
{
    // Only the Skip setting looks ahead here; for any other setting the naming claim handles the
    // pieces already there.
    if (slot.naming.existing != ExistingOutputs::Skip)
        return std::nullopt;
    std::size_t count = slot.plan.pieces.size();
    // With no planned pieces, as in the clock mode, the count is planned from the length with the
    // same tail as applyPlan; with no length it stays zero.
    if (count == 0 && duration) {
        const double tail = MinTailSeconds + (m_source.splitByCopy() ? CopyTailSlack : 0);
        count = PlanSplit(*duration, m_splitSeconds, SplitMode{}, {}, tail).pieces.size();
    }
    // At least one name is asked for, so front() is valid when the count is zero.
    const std::vector<NamedPiece> named = namedPieces(slot, std::max<std::size_t>(count, 1));
    PieceNameFields fields = named.front().fields;
    fields.base = slot.claim.plainBase;
    const std::string first = RenderPieceName(named.front().nameTemplate, fields, {}, slot.claim.extension);
    struct stat info {};
    // Only the first piece's name is checked; lstat does not follow links, so a dangling link of
    // that name counts as present too.
    if (lstat((slot.claim.folder + first).c_str(), &info) != 0)
        return std::nullopt;
    m_names.release(slot.claim);
    FileOutcome file{source, FileResult::Skipped,
                     FillIn(CoreText("BatchDriver", "%1 is in the output folder already"), {first}), {}};
    file.folder = slot.claim.folder;
    fileJudged(slot, std::move(file));
    finishFile(slot);
    return FileEnd::Next;
}

} // namespace brisquel
