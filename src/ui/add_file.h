#pragma once

#include <QString>

#include <string>
#include <vector>

class QWidget;

namespace brisquel {

class CommonDlgsW;

// The open dialog's filter for Add File, "All supported formats(*.mp3;*.wav;...)|...|MP3
// Audio(*.mp3)|*.mp3|...": every type Brisquel reads at once, then each common media type,
// then every file, named in the program's language.
QString AddFileFilter();

// Asks `dialog`, opened in `startFolder`, for the files that Add File queues: their full
// paths in the order the dialog gives them, none when it was cancelled. The filter the user
// last chose stays chosen for the next Add while the program runs.
std::vector<std::string> PickFilesToAdd(CommonDlgsW& dialog, QWidget* owner, const QString& startFolder);

} // namespace brisquel
