/*
 * Turns SIGTERM, SIGINT and SIGHUP into a quit of the event loop. The handler writes the signal
 * number as one byte into a non-blocking socket pair, and a socket notifier on the other end reads
 * it in the GUI thread. The pair is process-wide, so only the first instance installs the
 * handlers.
 */
#include "TerminationSignals.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr char kTag[] = "Client";
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int g_pipe[2] = {-1, -1};

void OnSignalRaised(int number)
{
    // errno is saved and restored because write may change it under the code the signal
    // interrupted.
    const int saved = errno;
    const char byte = static_cast<char>(number);
    // Nothing else is allowed in a handler; a full pipe already holds a request to quit.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &byte, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    // A second instance or a failed socketpair leaves m_pNotifier null, so the destructor then
    // does nothing.
    if (g_pipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0) {
        ZV_LOG(4, kTag, "Termination signals are not watched: no channel for them.");
        return;
    }
    m_pNotifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, &TerminationSignals::OnSignal);
    struct sigaction action = {};
    action.sa_handler = OnSignalRaised;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by these signals resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (const int number : kSignals)
        ::sigaction(number, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    if (!m_pNotifier)
        return;
    for (const int number : kSignals)
        ::signal(number, SIG_DFL);
    delete m_pNotifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void TerminationSignals::OnSignal()
{
    char bytes[16];
    // Up to 16 pending bytes are drained in one read; only the first signal number is logged.
    const ssize_t count = ::read(g_pipe[1], bytes, sizeof(bytes));
    if (count <= 0)
        return;
    ZV_LOG(8, kTag, "Signal {} received: quitting.", int(bytes[0]));
    QCoreApplication::quit();
}
