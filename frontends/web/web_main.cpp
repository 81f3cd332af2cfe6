// The web page's game: the engine on a clock that the page moves with real time, one frame
// per animation frame, and entry points for the page's input, its drawing and the
// automation's commands (page/game.js calls them).
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/assets/asset_index.h"
#include "engine/engine.h"
#include "engine/inspect.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/shown_changes.h"
#include "engine/store/browser_store.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/slider.h"
#include "frontends/headless/headless.h"
#include "frontends/headless/session.h"
#include "frontends/web/browser_audio.h"
#include "frontends/web/page_view.h"
#include "frontends/web/web_transfer.h"
#include "screens/screens.h"

namespace {

// A hidden page gets no frames; when it shows again its game goes on from where it was
// instead of running every tick it missed at once.
constexpr double kMaxFrameSeconds = 0.25;
// The tree is looked at in a frame whose game changed what shows. Values written straight
// into a node's field are not counted (a pressed button's scale), so it is looked at every
// frame for a while after the player's input, and this often anyway.
constexpr double kUncountedLookSeconds = 1;
constexpr double kBusyAfterInputSeconds = 2;

struct Game {
    VirtualClock clock;
    Engine engine{clock};
    headless::Session session{
        engine, clock,
        headless::SoundRecorder(dynamic_cast<NullAudioBackend*>(&AudioBackend::Current()))};
    PageView view;
    double lastFrameMs = -1;
    uint64_t lookedAtChanges = 0;
    double lastLookMs = -1e9;
    double lastInputMs = -1e9;
    std::string answer;
    std::string accepted;
};

Game* game = nullptr;

// clang-format off
EM_JS(void, ShowFailure, (const char* text), {
    if (Module.onFailure) Module.onFailure(UTF8ToString(text));
});
// clang-format on

template <class Widget>
Widget* WidgetOf(int id) {
    return game ? dynamic_cast<Widget*>(game->view.NodeOf(id)) : nullptr;
}

// The content comes from the page as one text per file, written where the game reads it;
// a name that would lead out of the content folder is not written.
void WriteContentFile(const std::string& path, const std::string& text) {
    std::filesystem::path name = std::filesystem::path(path).lexically_normal();
    if (name.empty() || name.is_absolute() || *name.begin() == "..") return;
    std::filesystem::path file = content::DefaultDir() / name;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return;  // the load that follows names the missing file
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
}

// The page's gestures reach the widgets at the start of the next frame, as a player's do.
template <class Widget, class Act>
void Post(int id, Act act) {
    if (!WidgetOf<Widget>(id)) return;
    game->lastInputMs = game->lastFrameMs;
    game->engine.PostInput([id, act] {
        if (Widget* widget = WidgetOf<Widget>(id)) act(*widget);
    });
}

}  // namespace

extern "C" {

// Runs the frames due by the page's clock (milliseconds) and answers what to redraw.
EMSCRIPTEN_KEEPALIVE const char* ashen_frame(double nowMs) {
    if (!game || SaveImported()) return "";
    if (game->lastFrameMs >= 0) {
        double seconds = std::clamp((nowMs - game->lastFrameMs) / 1000, 0.0, kMaxFrameSeconds);
        game->clock.now += static_cast<int64_t>(seconds * 1e6);
    }
    game->lastFrameMs = nowMs;
    game->engine.RunFrameToDraw();
    // The automation's "sounds" lists what played between its commands too.
    game->session.sounds.Collect();
    Scene* scene = game->engine.ActiveScene();
    bool due = ShownChanges::Count() != game->lookedAtChanges ||
               nowMs - game->lastInputMs < kBusyAfterInputSeconds * 1000 ||
               nowMs - game->lastLookMs >= kUncountedLookSeconds * 1000;
    if (!scene || !due) return "";
    game->lookedAtChanges = ShownChanges::Count();
    game->lastLookMs = nowMs;
    return game->view.Update(*scene).c_str();
}

EMSCRIPTEN_KEEPALIVE void ashen_press(int id) {
    if (WidgetOf<Slider>(id)) Post<Slider>(id, [](Slider& slider) { slider.Press(); });
    Post<Button>(id, [](Button& button) { button.Press(); });
}

EMSCRIPTEN_KEEPALIVE void ashen_release(int id) {
    if (WidgetOf<Slider>(id)) Post<Slider>(id, [](Slider& slider) { slider.Release(); });
    Post<Button>(id, [](Button& button) { button.Release(); });
}

EMSCRIPTEN_KEEPALIVE void ashen_click(int id) {
    Post<Button>(id, [](Button& button) { button.Click(); });
}

EMSCRIPTEN_KEEPALIVE void ashen_type(int id, const char* text, int done) {
    std::string typed = text;
    Post<InputField>(id, [typed, done](InputField& input) {
        if (!input.interactable || !input.ActiveInHierarchy()) return;
        input.SetText(typed);
        if (done) input.EndEdit();
    });
}

// What the field keeps of a typed text, at once, so the page's field never shows a character
// the game's field refuses.
EMSCRIPTEN_KEEPALIVE const char* ashen_accepted(int id, const char* text) {
    if (!game) return text;
    InputField* input = WidgetOf<InputField>(id);
    game->accepted = input ? input->Accepted(text) : std::string(text);
    return game->accepted.c_str();
}

// One automation command line of `length` bytes (docs/automation.md), answered at once as
// --headless answers it; empty where --headless gives no answer.
EMSCRIPTEN_KEEPALIVE const char* ashen_command(const char* line, int length) {
    if (!game) return "{\"ok\":false,\"error\":\"the game has not started\"}";
    std::string_view text(line, static_cast<size_t>(std::max(length, 0)));
    game->answer = headless::AnswerLine(game->session, text).value_or("");
    return game->answer.c_str();
}

// "RUS" or "ENG": the page words its own few texts in the game's language.
EMSCRIPTEN_KEEPALIVE const char* ashen_language() {
    std::optional<std::string> report = Inspect::Report("language");
    return report && report->find("ENG") != std::string::npos ? "ENG" : "RUS";
}

// The module knows which asset files exist and how long each sound plays, so the game finds
// them and ends their voices as on a desktop; the page fetches their contents when it shows
// or plays them. The page hands the asset index over a part at a time, each in a task of its
// own, before the first screen starts (it plays a sound as it starts).
EMSCRIPTEN_KEEPALIVE void ashen_list_assets(const char* lines) {
    StandInForAssets(ReadAssetIndex(lines));
}

// Builds the first screen, once the assets are listed.
EMSCRIPTEN_KEEPALIVE void ashen_start() {
    static bool started = false;
    if (!game || started) return;
    started = true;
    RegisterScreens(game->engine);
    game->engine.LoadSceneNow(kFirstScene);
    game->session.Settle();
    game->session.sounds.Collect();
}

// The start screen needs no content, so the page draws it first and hands the content over
// after: one file at a time, then a load in steps, each called in a task of its own.
EMSCRIPTEN_KEEPALIVE void ashen_content_file(const char* path, const char* text) {
    WriteContentFile(path, text);
}

// 2 while steps are left, then 1 when the game can be played, or 0 when it cannot (and the
// page has been told why).
EMSCRIPTEN_KEEPALIVE int ashen_load_content() {
    static std::vector<std::string> problems;
    static content::Loading loading(content::DefaultDir(), problems);
    if (loading.Step()) return 2;
    if (loading.Loaded()) return 1;
    std::string text = "The game's content cannot be played:";
    for (const std::string& problem : problems)
        text += "\n" + problem;
    ShowFailure(text.c_str());
    return 0;
}

// The screen shown now ("StartScene", "HeroScene", "MainScene"), "" before the first.
EMSCRIPTEN_KEEPALIVE const char* ashen_scene() {
    Scene* scene = game ? game->engine.ActiveScene() : nullptr;
    return scene ? scene->name.c_str() : "";
}

// The page is going away or out of sight: the tick ends now, so the whole state of this
// moment is stored, not what an action wrote early beside the last tick's rest.
EMSCRIPTEN_KEEPALIVE void ashen_commit() {
    if (game) {
        game->engine.StoreNow();
    } else {
        Store::Current().Flush();
    }
}

}  // extern "C"

// Makes the game; the page lists the assets and then starts it (ashen_start), each in a task
// of its own.
int main() {
    Random::SeedFromSystem();
    Store::SetCurrent(BrowserStore::Open());
    TellImportedSave();
    AudioBackend::SetCurrent(std::make_unique<BrowserAudio>());
    game = new Game();
    return 0;
}
