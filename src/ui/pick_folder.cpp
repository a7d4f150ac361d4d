/*
 * Opens the desktop's folder chooser and converts the chosen path to the narrow code page; a
 * cancel or an empty answer gives nothing.
 */
#include "ui/pick_folder.h"

#include "input/code_page.h"

#include <QCoreApplication>

namespace brisquel {

std::optional<std::string> PickFolder(Desktop& desktop, QWidget* owner, const QString& start)
{
    const auto folder
        = desktop.pickFolder(owner, QCoreApplication::translate("MainWindow", "Please select a folder:"), start);
    if (!folder || folder->isEmpty())
        return std::nullopt;
    return SharedUtf8CodePage().narrow(folder->toStdString());
}

} // namespace brisquel
