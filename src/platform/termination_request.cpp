/*
 * Turns SIGTERM into an ordinary call from the event loop. The signal handler writes one byte into
 * a socket pair; a notifier at the other end reads it and runs the stored handler. A later call
 * swaps only that handler.
 */
#include "platform/termination_request.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace quorelle::platform {

namespace {

int g_pipe[2] = {-1, -1};

std::function<void()> &handlerSlot()
{
    static std::function<void()> handler;
    return handler;
}

void onSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here: the GUI thread does the rest.
    [[maybe_unused]] const auto written = ::write(g_pipe[0], &byte, 1);
}

} // namespace

void onTerminationRequest(std::function<void()> handler)
{
    handlerSlot() = std::move(handler);
    if (g_pipe[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_pipe) != 0) {
        qWarning("No termination request channel; SIGTERM ends the program at once");
        return;
    }
    auto *notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte = 0;
        // The byte must be taken out, or the socket stays readable and the notifier keeps firing.
        [[maybe_unused]] const auto read = ::read(g_pipe[1], &byte, 1);
        if (handlerSlot())
            handlerSlot()();
    });
    // The signal is taken over only now that the channel and its reader exist.
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

} // namespace quorelle::platform
