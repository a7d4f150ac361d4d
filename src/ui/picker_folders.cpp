/*
 * Chooses the folder a picker opens in, and remembers the last folder used for each purpose.
 * startFolder tries the remembered folder, then the usual one, then home. It takes the first that
 * is an existing absolute folder, else the filesystem root.
 */
#include "ui/picker_folders.h"

#include <QDir>
#include <QFileInfo>

namespace brisquel {
namespace {

bool IsFolder(const QString& path)
{
    // A relative path would be read against the current folder, which is never a start.
    return !path.isEmpty() && QDir::isAbsolutePath(path) && QFileInfo(path).isDir();
}

QString ParentOf(const QString& folder)
{
    if (!QDir::isAbsolutePath(folder))
        return {};
    // For example, "/music/out/" cleans to "/music/out" and gives "/music"; a relative folder
    // gives "", which IsFolder rejects.
    return QFileInfo(QDir::cleanPath(folder)).absolutePath();
}

} // namespace

PickerFolders::PickerFolders(QString musicFolder, QString homeFolder)
    : m_music(std::move(musicFolder))
    , m_home(std::move(homeFolder))
{
}

QString PickerFolders::startFolder(Purpose purpose, const QString& outputFolder) const
{
    const QString usual = purpose == Purpose::OutputFolder ? ParentOf(outputFolder) : m_music;
    for (const QString& candidate : {m_last[static_cast<int>(purpose)], usual, m_home})
        if (IsFolder(candidate))
            return QDir::cleanPath(candidate);
    return QDir::rootPath();
}

void PickerFolders::remember(Purpose purpose, const QString& folder)
{
    m_last[static_cast<int>(purpose)] = folder;
}

} // namespace brisquel
