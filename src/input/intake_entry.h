#pragma once

#include "input/conversion_queue.h"
#include "input/queue_path.h"

#include <string>

namespace brisquel {

// The entry each way in makes of one path. They differ in which steps run and in the text
// the format tag is taken from.

// Add File: the queue-path and display-row steps; the tag from the trimmed display text.
QueueEntry AddFileEntry(const std::string& path, const IntakeContext& context);

// A drop on the overlay: as Add File, but the tag comes from the dropped path as it is.
QueueEntry OverlayDropEntry(const std::string& path, const IntakeContext& context);

// A drop on the list or on the drop zone: the path as dropped, in both columns and as the
// tag's source.
QueueEntry PlainDropEntry(const std::string& path);

// A file picked through the drop zone's narrow dialog: the path as given; the tag from it,
// trimmed.
QueueEntry PickedPathEntry(const std::string& path);

// A file found by Add Folder: queued as found when the code page carries its path; a path
// it cannot carry would name no file, so that one goes through Add File's steps instead.
QueueEntry FoundFileEntry(const std::string& path, const IntakeContext& context);

// A file that SearchFolder found in `searched` (Add Folder, a dropped or named folder, a
// folder given to the CLI): as FoundFileEntry; with `keepTree`, its pieces go below the
// output folder as the file lies below `searched`.
QueueEntry searchedFileEntry(const std::string& searched, const std::string& path, bool keepTree,
                             const IntakeContext& context);

} // namespace brisquel
