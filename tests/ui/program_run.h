/*
 * Starts the built brisquel binary as a child process, its HOME, XDG config, cache and runtime
 * folders pointing at the given test folders, with no shell in between. Callers construct it, may
 * change `process`'s environment, then call start and finally finished. finished returns true only
 * for a normal exit within 60 s. On a timeout it returns false and leaves the process running.
 */
#pragma once

#include "test_support.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <string>

namespace brisquel::test {

// The built program, started without a shell, with its folders under `home`.
class ProgramRun
{
public:
    ProgramRun(const std::string& home, const std::string& runtime)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", QString::fromStdString(home));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(home + "/.config"));
        env.insert("XDG_CACHE_HOME", QString::fromStdString(home + "/.cache"));
        // Set even when `runtime` is empty, so the child sees an empty variable; a caller that
        // wants it unset removes it before start.
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(QString::fromStdString(home));
        process.setProgram(QString::fromStdString(BinFolder() + "/brisquel"));
    }

    void start(const QStringList& arguments)
    {
        process.setArguments(arguments);
        process.start();
    }

    // Waits, serving this process's own window meanwhile, until the program has ended.
    bool finished()
    {
        const QDeadlineTimer deadline(60000);
        while (process.state() != QProcess::NotRunning && !deadline.hasExpired())
            QTest::qWait(50);
        // A crash counts as not finished; the exit code is left for the caller to check.
        return process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit;
    }

    QProcess process;
};

} // namespace brisquel::test
