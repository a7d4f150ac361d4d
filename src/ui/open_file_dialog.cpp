/*
 * Wraps the desktop's open-file dialog for a single file. It settles the starting folder and the
 * filter, hands them to the desktop as a request, and narrows the first chosen path through the
 * shared UTF-8 code page.
 */
#include "ui/open_file_dialog.h"

#include "input/code_page.h"
#include "input/get_file.h"
#include "input/utf8_text.h"
#include "platform/qt_file_filters.h"

#include <QDir>

namespace brisquel {

// The flags ask for long names and an unchanged current folder, which Qt's dialog always
// gives; they change nothing here.
std::string OpenFileDialog(Desktop& desktop, QWidget* owner, const std::string& programFolder,
                           const std::string& title, const std::string& initialFolder,
                           const std::string& filter, std::int32_t /*flags*/)
{
    std::string folder = initialFolder;
    if (TrimSpaces(folder).empty()) {
        folder = programFolder;
    } else {
        // A missing trailing separator is added, and a folder that QDir cannot read falls back to
        // the program folder.
        if (folder.back() != PathSeparator)
            folder += PathSeparator;
        if (!QDir(QString::fromStdString(folder)).isReadable())
            folder = programFolder;
    }
    const std::string filters = TrimSpaces(filter).empty() ? std::string("*.*|*.*") : filter;

    Desktop::FileRequest request;
    request.title = QString::fromStdString(title);
    request.folder = QString::fromStdString(folder);
    request.filters = QtFileFilters(QString::fromStdString(filters));
    const auto answer = desktop.openFile(owner, request);
    // A cancelled dialog, or an answer holding no files, gives the empty string.
    if (!answer || answer->files.isEmpty())
        return {};
    return SharedUtf8CodePage().narrow(answer->files.first().toStdString());
}

} // namespace brisquel
