/*
 * Answers commands that read the game rather than play it. Each handler takes its data from the
 * active scene, the inspector, the store or the session's sound recorder and returns it as JSON,
 * throwing CommandError when there is nothing to report. None of them steps the clock or runs a
 * frame, but Sounds empties the recorder.
 */
#include "engine/inspect.h"
#include "engine/store/store.h"
#include "frontends/headless/operations.h"
#include "frontends/headless/popups.h"
#include "frontends/headless/tree_report.h"

namespace headless {

Json Screen(Session& session, const Command& command) {
    bool hidden = command.Flag("hidden", false);
    return ScreenReport(session.ActiveScene(), hidden);
}

Json Popups(Session& session, const Command&) {
    // Starts as an array so that with no popup open the answer is [], not null.
    Json popups = Json::array();
    for (const PopupCanvas* popup : OpenPopups(session.ActiveScene()))
        popups.push_back(PopupReport(*popup));
    return {{"popups", std::move(popups)}};
}

Json Hero(Session&, const Command&) {
    std::optional<std::string> report = Inspect::Report("hero");
    if (!report) throw CommandError("there is no hero yet");
    Json hero = ParseJson(*report);
    if (hero.is_discarded()) throw CommandError("the hero report is not JSON");
    // A report of plain "null" parses well, so it needs its own check; it counts as no hero.
    if (hero.is_null()) throw CommandError("there is no hero yet");
    return {{"hero", std::move(hero)}};
}

Json StoreDump(Session&, const Command&) {
    std::vector<StoreEntry> all = Store::Current().All();
    Json entries = Json::object();
    // The keys come sorted and unique, so each goes on the end: looking each one up first,
    // as an ordered object's [] does, made the answer quadratic in the number of keys.
    auto& members = static_cast<Json::object_t::Container&>(entries.get_ref<Json::object_t&>());
    members.reserve(all.size());
    // Each entry's key is moved out, so `all` must not be read after this loop.
    for (StoreEntry& entry : all)
        std::visit([&](auto& value) { members.emplace_back(std::move(entry.key), value); },
                   entry.value);
    return {{"store", std::move(entries)}};
}

Json Sounds(Session& session, const Command&) {
    // Refusing here keeps a missing recorder from looking like a silent game.
    if (!session.sounds.Recording())
        throw CommandError("sounds are not recorded: the audio backend is not the recording one");
    return session.sounds.Take();
}

}  // namespace headless
