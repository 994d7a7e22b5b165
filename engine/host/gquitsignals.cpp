#include "engine/host/gquitsignals.h"

#include "engine/host/app.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int quitPipe[2] = {-1, -1};

// Only async-signal-safe work here: the event loop does the rest.
void onQuitSignal(int)
{
    const char byte = 1;
    const ssize_t written = write(quitPipe[1], &byte, 1);
    (void)written;
}

void quitFromLoop()
{
    char buffer[16];
    while (read(quitPipe[0], buffer, sizeof buffer) > 0) {
    }
    if (engineApp)
        App::requestQuit();
    else
        QCoreApplication::quit();
}

} // namespace

void installQuitSignals()
{
    if (quitPipe[0] != -1 || !QCoreApplication::instance())
        return;
    if (pipe2(quitPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        quitPipe[0] = quitPipe[1] = -1;
        return;
    }
    auto *notifier = new QSocketNotifier(quitPipe[0], QSocketNotifier::Read,
                                         QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { quitFromLoop(); });

    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // The handler stays: a second quit signal a moment after the first (a double Ctrl+C, a
    // service manager's TERM then HUP) must not kill the game halfway through its ending, with
    // the replay and the settings unwritten. It is one more request to quit, and the pipe
    // takes it like the first.
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaction(sig, &action, nullptr);
}
