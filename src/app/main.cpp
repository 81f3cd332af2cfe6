#include <signal.h>
#include <unistd.h>

#include <iostream>
#include <memory>
#include <random>
#include <variant>

#include "app/data_paths.h"
#include "app/options.h"
#include "app/save_transfer.h"
#include "app/stderr_aside.h"
#include "app/terminal_sound.h"
#include "content/asset_check.h"
#include "content/content.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/store/memory_store.h"
#include "engine/store/store.h"
#include "frontends/headless/headless.h"
#include "frontends/simulator/simulator.h"
#include "frontends/terminal/terminal.h"
#include "screens/screens.h"

namespace {

// The signals that ask a game to quit. main holds them back until a front end's handlers
// are in place; the paths without handlers of their own let them in as signals are.
sigset_t QuitSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP})
        sigaddset(&set, sig);
    return set;
}

void HoldQuitSignals(bool hold) {
    sigset_t quit = QuitSignals();
    sigprocmask(hold ? SIG_BLOCK : SIG_UNBLOCK, &quit, nullptr);
}

// --memory-store wins over --data-dir when both are given, so the folder is then left unopened.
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
        HoldQuitSignals(false);  // automation has no handlers of its own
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

// Every life is played on a store in memory: the player's saves are never touched.
int Simulate(const Options& options) {
    std::random_device device;
    uint64_t seed = options.seed.value_or((uint64_t{device()} << 32) ^ device());
    return simulator::Run(
        options.simulation, seed,
        [](Engine& engine) {
            RegisterScreens(engine);
            engine.LoadSceneNow(kFirstScene);
        },
        std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    // A quit signal during start-up waits until the front end's handlers are in place (the
    // terminal's take it as a quit), rather than killing the game half set up.
    HoldQuitSignals(true);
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
    const std::filesystem::path dataDir = options.dataDir.value_or(DefaultDataDir());
    // The save is rescued even when the content cannot be played.
    if (options.exportFile) {
        HoldQuitSignals(false);  // it may ask a question, which Ctrl+C answers
        return ExportSave(dataDir, *options.exportFile, options.yes, std::cout, std::cerr);
    }
    DataPaths data = FindDataPaths();
    Assets::SetRoot(data.assets);
    std::filesystem::path contentDir = options.contentDir.value_or(data.content);
    if (options.checkContent) {
        return content::CheckCommand(options.checkContentDir.value_or(contentDir), std::cout,
                                     data.content);
    }
    // A content folder's own pictures and sounds come before the game's.
    std::vector<std::filesystem::path> roots =
        content::AssetRootsOf(contentDir, data.content, data.assets);
    if (roots.size() > 1) Assets::SetContentRoot(roots.front());
    std::vector<std::string> problems;
    if (!content::Load(contentDir, problems)) {
        std::cerr << "ashen: the content in " << contentDir << " cannot be played:\n";
        for (const std::string& problem : problems)
            std::cerr << "  " << problem << "\n";
        return 1;
    }
    if (options.simulate) {
        HoldQuitSignals(false);
        return Simulate(options);
    }
    if (options.seed)
        Random::Seed(*options.seed);
    else
        Random::SeedFromSystem();
    // A file that cannot be imported stops the game before any save is opened.
    std::optional<save_file::Read> imported;
    if (options.importFile && !(imported = ReadImportFile(*options.importFile, std::cerr)))
        return 1;
    Store::SetCurrent(ChosenStore(options));
    // Headless reads its commands from stdin, so it is never asked a question there.
    ImportAsk ask{options.yes, !options.headless && isatty(STDIN_FILENO) && isatty(STDERR_FILENO),
                  &std::cin};
    // Its question is answered by Ctrl+C as any other; the terminal's handlers come after.
    if (imported) HoldQuitSignals(false);
    if (imported &&
        !ImportSave(Store::Current(), dataDir, *options.importFile, *imported, ask, std::cerr))
        return 1;
    HoldQuitSignals(true);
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
