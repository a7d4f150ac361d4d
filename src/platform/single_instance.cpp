#include "platform/single_instance.h"

#include "platform/private_runtime.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace brisquel {

SingleInstance::SingleInstance(const QString& lockPath)
    : m_lockPath(lockPath)
    , m_lock(lockPath)
    , m_handOffPath(QFileInfo(lockPath).path() + QStringLiteral("/brisquel.socket"))
{
    // A running copy never gives the lock up by age, however long it runs.
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::acquire()
{
    if (m_lock.isLocked())
        return true;
    // Only root could put it in the user's own folder; it is never taken for a running copy.
    const QByteArray path = QFile::encodeName(m_lockPath);
    struct stat info {};
    if (::lstat(path.constData(), &info) == 0 && (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()))
        ::unlink(path.constData());
    return m_lock.tryLock(0);
}

void SingleInstance::release()
{
    m_lock.unlock();
}

QString SingleInstance::defaultLockPath()
{
    const std::string folder = PrivateRuntimeFolder().folder;
    return folder.empty() ? QString() : QString::fromStdString(folder + "/brisquel.lock");
}

} // namespace brisquel
