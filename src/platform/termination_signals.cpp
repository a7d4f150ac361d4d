/*
 * Turns SIGTERM, SIGINT and SIGHUP into a Qt signal. The handler writes each signal number as one
 * byte into a non-blocking socket pair, and a socket notifier on the read end calls drain in the
 * event loop, which emits received once per byte. The pair is shared through a file-scope array,
 * and the destructor restores the default actions before closing it.
 */
#include "platform/termination_signals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace brisquel {

namespace {

constexpr int Handled[] = {SIGTERM, SIGINT, SIGHUP};

// The handler may do next to nothing: it hands the signal's number to the event loop.
int s_pipe[2] = {-1, -1};

extern "C" void OnTerminationSignal(int signal)
{
    // errno is saved and restored so the interrupted code does not see it changed by the write.
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    const ssize_t written = write(s_pipe[1], &number, 1);
    static_cast<void>(written); // a full pipe already holds a request to end
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    // Non-blocking, so a write from the handler can never block. If the pair cannot be made, no
    // handler is installed.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, s_pipe) != 0)
        return;
    m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::drain);
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART restarts slow system calls interrupted by these signals instead of failing them
    // with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : Handled)
        sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    // The default actions come back before the pair closes, so the handler never writes to a
    // closed descriptor.
    for (const int signal : Handled)
        sigaction(signal, &standard, nullptr);
    delete m_notifier;
    for (int& fd : s_pipe) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
}

void TerminationSignals::drain()
{
    unsigned char numbers[64];
    for (;;) {
        // Reads until the non-blocking socket is empty, so one wake-up handles every byte queued
        // so far.
        const ssize_t n = read(s_pipe[0], numbers, sizeof numbers);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        for (ssize_t i = 0; i < n; ++i)
            emit received(numbers[i]);
    }
}

} // namespace brisquel
