// One automation line into the running game (the start screen onwards, state kept between
// lines as a bot's session keeps it): always one JSON answer, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "content/content.h"
#include "engine/audio/audio.h"
#include "engine/store/memory_store.h"
#include "engine/store/store.h"
#include "frontends/headless/headless.h"
#include "frontends/headless/session.h"
#include "screens/screens.h"

namespace {
struct Game {
    VirtualClock clock;
    Engine engine{clock};
    headless::Session session{
        engine, clock,
        headless::SoundRecorder(dynamic_cast<NullAudioBackend*>(&AudioBackend::Current()))};
};
Game* game = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::vector<std::string> problems;
    if (!content::Load(ASHEN_CONTENT_DIR, problems)) std::abort();
    Store::SetCurrent(std::make_unique<MemoryStore>());
    AudioBackend::SetCurrent(std::make_unique<NullAudioBackend>());
    game = new Game();
    RegisterScreens(game->engine);
    game->engine.LoadSceneNow(kFirstScene);
    game->session.Settle();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string line(reinterpret_cast<const char*>(data), size);
    if (line.find('\n') != std::string::npos) return 0;  // the reader splits lines first
    // A blank line has no answer; any other has one JSON answer.
    std::optional<std::string> answer = headless::AnswerLine(game->session, line);
    if (answer && !nlohmann::json::accept(*answer)) std::abort();
    game->session.quit = false;  // a "quit" ends a bot's run, not the fuzzer's
    return 0;
}
