#include "frontends/terminal/terminal.h"

int RunTerminal(Engine& engine, SteadyClock& clock, const TerminalOptions& options) {
    (void)engine;
    (void)clock;
    (void)options;
    return 0;
}
