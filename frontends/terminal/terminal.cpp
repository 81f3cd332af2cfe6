#include "frontends/terminal/terminal.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/inspect.h"
#include "engine/shown_changes.h"
#include "frontends/terminal/draw/layout.h"
#include "frontends/terminal/draw/paint.h"
#include "frontends/terminal/draw/text.h"
#include "frontends/terminal/input/interaction.h"
#include "frontends/terminal/tty/curses_screen.h"
#include "frontends/terminal/tty/signals.h"
#include "frontends/terminal/tty/terminal_input.h"

namespace {

// xterm mouse reports of presses and releases, in the SGR form that has no size limit.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1000l";
// The kitty keyboard protocol: key releases and every key as a report (flags 1+2+8+16),
// then the question whose answer says whether the terminal took them.
constexpr std::string_view kKeysOn = "\x1b[>27u\x1b[?u";
constexpr std::string_view kKeysOff = "\x1b[<u";
// What a crash leaves behind: modes off, colours reset, cursor shown, main screen back.
constexpr std::string_view kCrashRestore = "\x1b[0m\x1b[?25h\x1b[?1049l";

// Frames never run closer together than this unless input arrives, so work that polls every
// frame cannot spin a core.
constexpr int64_t kMinFrameGapMicros = 8000;
// Between inputs the screen is looked at no more often than this: often while the player
// is busy (a bar filling shows smoothly), seldom once nothing has happened for a while, so
// an idle game costs next to nothing. What the ticks change shows a moment later.
constexpr int64_t kBusyLayoutMicros = 40000;
constexpr int64_t kIdleLayoutMicros = 200000;
constexpr int64_t kBusyForMicros = 2000000;
// While the engine counts no change to what shows, the screen is looked at only this often:
// for values written straight into widget fields, which the count does not see.
constexpr int64_t kUncountedLayoutMicros = 1000000;

void WriteTerminal(std::string_view bytes) {
    std::fflush(stdout);
    while (!bytes.empty()) {
        ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written <= 0) {
            if (written < 0 && errno == EINTR) continue;
            return;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

// The game's language once the player has chosen it; before that the terminal says both.
Wording GameWording() {
    auto chosen = Inspect::Report("languageChosen");
    if (!chosen || *chosen != "true") return Wording::Both;
    auto language = Inspect::Report("language");
    return language && language->find("ENG") != std::string::npos ? Wording::English
                                                                  : Wording::Russian;
}

void RestoreAtExit() {
    TerminalSignals::RestoreNow();
}

}  // namespace

int RunTerminal(Engine& engine, SteadyClock& clock, const TerminalOptions& options) {
    EnsureUtf8Locale();
    // The terminal's settings are saved before curses changes them, so every way out can
    // put them back.
    std::string modesOff = std::string(options.mouse ? kMouseOff : "") + std::string(kKeysOff);
    TerminalSignals::Install(modesOff + std::string(kCrashRestore));
    CursesScreen screen;
    if (!screen.Open()) {
        TerminalSignals::Uninstall();
        std::fprintf(stderr, "Ashen plays in a terminal; for automation use --headless.\n");
        return 1;
    }
    static bool exitHook = false;
    if (!exitHook) exitHook = std::atexit(RestoreAtExit) == 0;
    std::string modesOn = std::string(options.mouse ? kMouseOn : "") + std::string(kKeysOn);
    WriteTerminal(modesOn);

    Interaction interaction(
        [&engine](std::function<void()> input) { engine.PostInput(std::move(input)); }, clock);
    TerminalInput input(clock);
    CellGrid grid;
    Layout shownLayout;
    ViewState shownState;
    bool redraw = true;  // at once, not at the idle pace
    int64_t lastLayout = 0;
    int64_t lastInput = 0;
    uint64_t laidOutChanges = ShownChanges::Count();
    std::string sceneName;
    int exitCode = 0;
    // What had come in by the time a new popup was drawn.
    std::optional<Wakeup> typedAhead;
    while (!interaction.QuitRequested()) {
        int64_t frameStart = clock.NowMicros();
        engine.RunFrameToDraw();
        if (interaction.QuitRequested()) break;
        Scene* scene = engine.ActiveScene();
        if (scene->name != sceneName) {
            sceneName = scene->name;
            interaction.SetWording(GameWording());
            redraw = true;
        }
        // A too-small notice stays as it is until the terminal or the player does something.
        bool busy = interaction.State().held || frameStart - lastInput < kBusyForMicros;
        int64_t pace = busy ? kBusyLayoutMicros : kIdleLayoutMicros;
        if (ShownChanges::Count() == laidOutChanges) pace = kUncountedLayoutMicros;
        bool due = frameStart - lastLayout >= pace && !shownLayout.tooSmall;
        if (redraw || due) {
            lastLayout = frameStart;
            laidOutChanges = ShownChanges::Count();
            Layout layout =
                BuildLayout(*scene, screen.Width(), screen.Height(), interaction.ExtraPopups());
            interaction.Sync(layout);
            // Most frames change nothing that shows: then nothing is drawn.
            if (redraw || !(layout == shownLayout) || !(interaction.State() == shownState)) {
                Paint(layout, interaction.State(), grid);
                screen.Show(grid);
                if (interaction.TakePopupOpened()) typedAhead = input.Wait(0);
                shownLayout = std::move(layout);
                shownState = interaction.State();
                redraw = false;
            }
            // Keys waiting for the picture their action makes go on at the next frame.
            if (interaction.KeysWaiting()) redraw = true;
        }

        // Sleep until the next tick is due or input comes.
        int64_t untilGap = frameStart + kMinFrameGapMicros - clock.NowMicros();
        // Keys waiting for the picture their action makes are handed on at once.
        double sleep = std::max(engine.SecondsUntilDue(), static_cast<double>(untilGap) / 1e6);
        bool ahead = typedAhead.has_value();
        Wakeup wakeup =
            ahead ? std::move(*typedAhead) : input.Wait(interaction.KeysWaiting() ? 0 : sleep);
        typedAhead.reset();
        if (wakeup.exitCode >= 0) {
            exitCode = wakeup.exitCode;
            break;
        }
        if (wakeup.resized) screen.Resize();
        for (const InputEvent& event : wakeup.events)
            ahead ? interaction.HandleTypedAhead(event) : interaction.Handle(event);
        if (interaction.TakeSuspend() || wakeup.suspend) {
            // Ctrl+Z: the shell gets its terminal back as it was, and on fg the game takes it
            // again and draws it whole.
            WriteTerminal(modesOff);
            screen.Suspend();
            TerminalSignals::StopUntilContinued();
            screen.Resize();
            WriteTerminal(modesOn);
            wakeup.resized = true;
        }
        if (wakeup.resized || !wakeup.events.empty()) {
            redraw = true;
            lastInput = clock.NowMicros();
        }
    }
    WriteTerminal(modesOff);
    screen.Close();
    TerminalSignals::Uninstall();
    return exitCode;
}
