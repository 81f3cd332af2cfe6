#include <signal.h>

#include <iostream>
#include <memory>
#include <variant>

#include "app/data_paths.h"
#include "app/options.h"
#include "app/stderr_aside.h"
#include "app/terminal_sound.h"
#include "content/content.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/store/memory_store.h"
#include "engine/store/store.h"
#include "frontends/headless/headless.h"
#include "frontends/terminal/terminal.h"
#include "screens/screens.h"

namespace {

// The signals that ask a game to quit.
sigset_t QuitSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP})
        sigaddset(&set, sig);
    return set;
}

std::unique_ptr<Store> ChosenStore(const Options& options) {
    if (options.memoryStore) return std::make_unique<MemoryStore>();
    return OpenStore(options.dataDir.value_or(DefaultDataDir()));
}

int Play(const Options& options) {
    if (options.headless) {
        // Automation reads back what was played, so the recording backend must be the one.
        AudioBackend::SetCurrent(std::make_unique<NullAudioBackend>());
        VirtualClock clock;
        Engine engine(clock);
        RegisterScreens(engine);
        engine.LoadSceneNow(kFirstScene);
        // Automation has no handlers of its own: a quit signal ends it as signals do.
        sigset_t quit = QuitSignals();
        sigprocmask(SIG_UNBLOCK, &quit, nullptr);
        int code = RunHeadless(engine, clock, std::cin, std::cout);
        engine.StoreNow();  // a quit ends the tick
        return code;
    }
    StderrAside quiet(options.logFile);
    TerminalSound sound(options.sound);
    SteadyClock clock;
    Engine engine(clock);
    RegisterScreens(engine);
    engine.LoadSceneNow(kFirstScene);
    int code = RunTerminal(engine, clock, TerminalOptions{options.mouse});
    engine.StoreNow();  // a quit ends the tick
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // A quit signal during start-up waits until the front end's handlers are in place (the
    // terminal's take it as a quit), rather than killing the game half set up.
    sigset_t quit = QuitSignals();
    sigprocmask(SIG_BLOCK, &quit, nullptr);
    std::variant<Options, UsageError> parsed = ParseOptions(argc, argv);
    if (auto* refusal = std::get_if<UsageError>(&parsed)) {
        std::cerr << "ashen: " << refusal->message << "\n\n" << UsageText();
        return 2;
    }
    const Options& options = std::get<Options>(parsed);
    if (options.help) {
        std::cout << UsageText();
        return 0;
    }
    if (options.version) {
        std::cout << "ashen " << ASHEN_VERSION << "\n";
        return 0;
    }
    if (options.logFile && !Log::OpenFile(*options.logFile)) {
        std::cerr << "ashen: cannot write the log " << *options.logFile << "\n";
        return 1;
    }
    DataPaths data = FindDataPaths();
    Assets::SetRoot(data.assets);
    std::filesystem::path contentDir = options.contentDir.value_or(data.content);
    if (options.checkContent)
        return content::CheckCommand(options.checkContentDir.value_or(contentDir), std::cout);
    std::vector<std::string> problems;
    if (!content::Load(contentDir, problems)) {
        std::cerr << "ashen: the content in " << contentDir << " cannot be played:\n";
        for (const std::string& problem : problems)
            std::cerr << "  " << problem << "\n";
        return 1;
    }
    if (options.seed)
        Random::Seed(*options.seed);
    else
        Random::SeedFromSystem();
    Store::SetCurrent(ChosenStore(options));
    // Said here too, so it is not lost behind the terminal screen or the protocol.
    if (!Store::Current().notice.empty()) std::cerr << "ashen: " << Store::Current().notice << "\n";
    int code = Play(options);
    // The engine is gone, so its last writes are in; put them on disk before exit.
    if (!Store::Current().Close()) {
        std::cerr << "ashen: the last moments of play could not be saved; the save holds the "
                     "state from before them.\n";
        return code == 0 ? 1 : code;
    }
    return code;
}
