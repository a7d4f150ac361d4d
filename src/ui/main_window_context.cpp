/*
 * Builds the main window's context for the running program: the folder helpers supply its folders,
 * and Qt's standard paths give the music and home folders where the pickers first open.
 */
#include "ui/main_window_context.h"

#include "engine/pause_cache.h"
#include "platform/folders.h"

#include <QDir>
#include <QStandardPaths>

namespace brisquel {

MainWindowContext MainWindowContext::forThisProgram(Desktop& desktop)
{
    MainWindowContext context{brisquel::ProgramFolder(), brisquel::ScratchFolder(), brisquel::SettingsFolder(),
                              brisquel::DefaultOutputFolder(), &desktop};
    context.reportFolder = brisquel::ReportFolder();
    context.pauseCacheFolder = PauseCacheFolderIn(brisquel::ScratchArea());
    // writableLocation gives an empty string when the platform knows no music folder, and the
    // field then stays empty.
    context.musicFolder = QStandardPaths::writableLocation(QStandardPaths::MusicLocation).toStdString();
    context.homeFolder = QDir::homePath().toStdString();
    return context;
}

} // namespace brisquel
