/*
 * The handlers for quits, resizes and stops only set a flag and write a byte to a pipe; the loop
 * sleeping on WakeFd then drains it and collects the flags. Crash signals skip the loop: they
 * write the restore bytes and the terminal settings that Install saved, then raise the signal
 * again under its earlier action. Install and Uninstall must alternate, since a second Install in
 * a row would save these handlers as the earlier ones.
 */
#include "frontends/terminal/tty/signals.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr std::array kQuitSignals{SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr std::array kCrashSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kRestoreMax = 256;

// Fixed storage the handlers can read without allocating.
char restoreBytes[kRestoreMax];
size_t restoreLength = 0;
termios savedTermios;
bool haveTermios = false;
// Opened by the first Install and kept through Uninstall, so a later Install reuses it.
int wakePipe[2] = {-1, -1};
volatile sig_atomic_t stopSignal = 0;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t suspend = 0;
struct sigaction previous[NSIG];

void Wake() {
    if (wakePipe[1] >= 0) {
        char byte = 1;
        // The write end never blocks: on a full pipe the byte is lost, but the unread ones already
        // keep it readable.
        [[maybe_unused]] ssize_t written = write(wakePipe[1], &byte, 1);
    }
}

void OnQuitSignal(int sig) {
    stopSignal = sig;
    Wake();
}

void OnResize(int) {
    resized = 1;
    Wake();
}

void OnSuspend(int) {
    suspend = 1;
    Wake();
}

void OnCrash(int sig) {
    TerminalSignals::RestoreNow();
    // Let whoever handled it before (the default, or a sanitizer) finish the job.
    sigaction(sig, &previous[sig], nullptr);
    // The signal is blocked while its handler runs, so this one is delivered to the earlier action
    // once OnCrash returns.
    raise(sig);
}

void Handle(int sig, void (*handler)(int)) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, &previous[sig]);
}

}  // namespace

namespace TerminalSignals {

void Install(const std::string& restore) {
    restoreLength = std::min(restore.size(), kRestoreMax);
    std::memcpy(restoreBytes, restore.data(), restoreLength);
    haveTermios = tcgetattr(STDIN_FILENO, &savedTermios) == 0;
    if (wakePipe[0] < 0 && pipe(wakePipe) == 0) {
        for (int fd : wakePipe) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    for (int sig : kQuitSignals)
        Handle(sig, OnQuitSignal);
    for (int sig : kCrashSignals)
        Handle(sig, OnCrash);
    Handle(SIGWINCH, OnResize);
    Handle(SIGTSTP, OnSuspend);
    // The program may hold quit signals back until now; one that came meanwhile lands here.
    sigset_t quit;
    sigemptyset(&quit);
    for (int sig : kQuitSignals)
        sigaddset(&quit, sig);
    // Comes after the handlers are in place, or a held signal would meet its default action and
    // end the process.
    sigprocmask(SIG_UNBLOCK, &quit, nullptr);
}

void Uninstall() {
    for (int sig : kQuitSignals)
        sigaction(sig, &previous[sig], nullptr);
    for (int sig : kCrashSignals)
        sigaction(sig, &previous[sig], nullptr);
    sigaction(SIGWINCH, &previous[SIGWINCH], nullptr);
    sigaction(SIGTSTP, &previous[SIGTSTP], nullptr);
}

int WakeFd() {
    return wakePipe[0];
}

int StopSignal() {
    return stopSignal;
}

void DrainWake() {
    char drain[64];
    // Ends when the non-blocking read finds the pipe empty and returns -1.
    while (wakePipe[0] >= 0 && read(wakePipe[0], drain, sizeof drain) > 0) {
    }
}

bool TakeResize() {
    // Several resizes before this call count as one.
    bool was = resized;
    resized = 0;
    return was;
}

bool TakeSuspend() {
    bool was = suspend;
    suspend = 0;
    return was;
}

void StopUntilContinued() {
    struct sigaction ours;
    struct sigaction stop;
    std::memset(&stop, 0, sizeof stop);
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &ours);
    raise(SIGTSTP);  // the process stops here until the shell's fg or a SIGCONT
    sigaction(SIGTSTP, &ours, nullptr);
    // A request that came in before the stop is already met; left set, it would stop the process
    // again.
    suspend = 0;
}

void RestoreNow() {
    if (restoreLength > 0) {
        [[maybe_unused]] ssize_t written = write(STDOUT_FILENO, restoreBytes, restoreLength);
    }
    if (haveTermios) tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
}

}  // namespace TerminalSignals
