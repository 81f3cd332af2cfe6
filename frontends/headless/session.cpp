/*
 * Runs frames until new visible objects have started, and reports where the run stands.
 */
#include "frontends/headless/session.h"

#include "frontends/headless/command.h"

namespace headless {

namespace {
bool HasUnstarted(const Node& node) {
    if (node.IsDestroyRequested() || !node.ActiveSelf()) return false;
    if (!node.IsStarted()) return true;
    for (const auto& child : node.Children()) {
        if (HasUnstarted(*child)) return true;
    }
    return false;
}
}  // namespace

void Session::Settle() {
    for (int i = 0; i < kSettleFrames; ++i) {
        // Asked for again in each round, since a frame may change the scene.
        Scene* scene = engine.ActiveScene();
        if (!scene || !HasUnstarted(*scene)) return;
        engine.RunFrame();
    }
}

Scene& Session::ActiveScene() {
    Scene* scene = engine.ActiveScene();
    if (!scene) throw CommandError("no scene is loaded");
    return *scene;
}

Json Session::Progress() {
    // Does not use ActiveScene(), which would throw and turn a command that has already acted into
    // a refusal.
    Scene* scene = engine.ActiveScene();
    return {{"tick", engine.TickCount()},
            {"time", engine.Time()},
            {"scene", scene ? Json(scene->name) : Json(nullptr)}};
}

}  // namespace headless
