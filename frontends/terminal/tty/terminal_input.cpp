/*
 * Sleeps in one ppoll on stdin and the signal pipe, then reports what happened as a Wakeup. A quit
 * signal or a lost terminal returns early with an exit code; resize, suspend and input can arrive
 * together.
 */
#include "frontends/terminal/tty/terminal_input.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include <poll.h>
#include <unistd.h>

#include "frontends/terminal/tty/signals.h"

namespace {
// A lone Escape byte is the Escape key once this long passes without more bytes.
constexpr int64_t kEscapeWaitMicros = 30000;
}  // namespace

Wakeup TerminalInput::Wait(double seconds) {
    Wakeup wakeup;
    int64_t wait = std::max<int64_t>(0, static_cast<int64_t>(seconds * 1e6));
    // Unfinished input cuts the sleep to 30 ms, so a lone Escape need not wait out a long timeout.
    if (decoder_.Pending()) wait = std::min(wait, kEscapeWaitMicros);
    timespec timeout{static_cast<time_t>(wait / 1000000), static_cast<long>(wait % 1000000) * 1000};
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {TerminalSignals::WakeFd(), POLLIN, 0}};
    int ready = ppoll(fds, 2, &timeout, nullptr);
    if (ready > 0 && (fds[1].revents & POLLIN)) TerminalSignals::DrainWake();
    // Looked at even when ppoll failed, since a signal can interrupt it with -1. SIGTERM, 15,
    // gives 143.
    if (int sig = TerminalSignals::StopSignal()) {
        wakeup.exitCode = 128 + sig;
        return wakeup;
    }
    wakeup.resized = TerminalSignals::TakeResize();
    wakeup.suspend = TerminalSignals::TakeSuspend();
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
        char bytes[4096];
        ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
        if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) {
            wakeup.exitCode = 129;  // the terminal went away
            return wakeup;
        }
        if (got > 0) {
            wakeup.events = decoder_.Feed(std::string_view(bytes, static_cast<size_t>(got)));
            bytesAt_ = clock_.NowMicros();
        }
    } else if (decoder_.Pending() && clock_.NowMicros() - bytesAt_ >= kEscapeWaitMicros) {
        // With a caller's timeout shorter than the Escape wait, this falls to a later call.
        wakeup.events = decoder_.Flush();
    }
    return wakeup;
}
