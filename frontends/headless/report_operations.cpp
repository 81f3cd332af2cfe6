#include "engine/inspect.h"
#include "engine/store/store.h"
#include "frontends/headless/operations.h"
#include "frontends/headless/popups.h"
#include "frontends/headless/tree_report.h"

namespace headless {

nlohmann::json Screen(Session& session, const Command& command) {
    bool hidden = command.Flag("hidden", false);
    return ScreenReport(session.ActiveScene(), hidden);
}

nlohmann::json Popups(Session& session, const Command&) {
    nlohmann::json popups = nlohmann::json::array();
    for (const PopupCanvas* popup : OpenPopups(session.ActiveScene()))
        popups.push_back(PopupReport(*popup));
    return {{"popups", std::move(popups)}};
}

nlohmann::json Hero(Session&, const Command&) {
    std::optional<std::string> report = Inspect::Report("hero");
    if (!report) throw CommandError("there is no hero yet");
    nlohmann::json hero = nlohmann::json::parse(*report, nullptr, false);
    if (hero.is_discarded()) throw CommandError("the hero report is not JSON");
    if (hero.is_null()) throw CommandError("there is no hero yet");
    return {{"hero", std::move(hero)}};
}

nlohmann::json StoreDump(Session&, const Command&) {
    nlohmann::json entries = nlohmann::json::object();
    for (const StoreEntry& entry : Store::Current().All())
        std::visit([&](const auto& value) { entries[entry.key] = value; }, entry.value);
    return {{"store", std::move(entries)}};
}

nlohmann::json Sounds(Session& session, const Command&) {
    if (!session.sounds.Recording())
        throw CommandError("sounds are not recorded: the audio backend is not the recording one");
    return session.sounds.Take();
}

}  // namespace headless
