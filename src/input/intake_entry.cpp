/*
 * Builds the QueueEntry for each way a path comes in; the ways that take a context run QueuePath
 * and DisplayText, while the plain ones copy the path into both columns.
 */
#include "input/intake_entry.h"

#include "input/display_text.h"
#include "input/format_tag.h"
#include "input/tree_folder.h"
#include "input/utf8_text.h"

namespace brisquel {

QueueEntry AddFileEntry(const std::string& path, const IntakeContext& context)
{
    // Reuses the overlay entry and only re-takes the format tag, so spaces at the ends of the
    // display text do not reach the tag.
    QueueEntry entry = OverlayDropEntry(path, context);
    entry.format = FormatTag(TrimSpaces(entry.display));
    return entry;
}

QueueEntry OverlayDropEntry(const std::string& path, const IntakeContext& context)
{
    std::string failure;
    QueueEntry entry{QueuePath(path, context, &failure), DisplayText(path, context.codePage), FormatTag(path)};
    // source is set only when QueuePath changed the path.
    if (entry.path != path)
        entry.source = path;
    entry.intakeFailure = std::move(failure);
    return entry;
}

QueueEntry PlainDropEntry(const std::string& path)
{
    return {path, path, FormatTag(path)};
}

QueueEntry PickedPathEntry(const std::string& path)
{
    return {path, path, FormatTag(TrimSpaces(path))};
}

QueueEntry FoundFileEntry(const std::string& path, const IntakeContext& context)
{
    // A path that the code page narrows unchanged is queued as given; any change means the raw
    // path names no file.
    if (context.codePage.narrow(path) != path)
        return AddFileEntry(path, context);
    return PickedPathEntry(path);
}

QueueEntry searchedFileEntry(const std::string& searched, const std::string& path, bool keepTree,
                             const IntakeContext& context)
{
    QueueEntry entry = FoundFileEntry(path, context);
    if (keepTree)
        entry.outputSubfolder = SearchedSubfolder(searched, path);
    return entry;
}

} // namespace brisquel
