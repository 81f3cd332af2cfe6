#include "frontends/headless/session.h"

#include "frontends/headless/command.h"

namespace headless {

Scene& Session::ActiveScene() {
    Scene* scene = engine.ActiveScene();
    if (!scene) throw CommandError("no scene is loaded");
    return *scene;
}

nlohmann::json Session::Progress() {
    Scene* scene = engine.ActiveScene();
    return {{"tick", engine.TickCount()},
            {"time", engine.Time()},
            {"scene", scene ? nlohmann::json(scene->name) : nlohmann::json(nullptr)}};
}

}  // namespace headless
