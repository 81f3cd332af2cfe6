/*
 * Builds the special events, with their choices and outcomes, from special_events.json.
 * LoadSpecialEvents walks the list, MakeEvent checks one event and calls MakeChoice for each of
 * its choices. Both return nothing once they have added a problem, so a fault in one choice drops
 * its whole event but not the other events. Item and enemy names are looked up in the catalogue
 * and the world templates, so both must be filled before this runs.
 */
#include "content/special_event_content.h"

#include <map>
#include <optional>

#include "content/json_file.h"
#include "content/member_check.h"
#include "items/item_templates.h"
#include "journal/special_event_option.h"
#include "journal/special_event_templates.h"
#include "world/enemy.h"
#include "world/world_templates.h"

namespace content {
namespace {
using json = nlohmann::ordered_json;

// The problem for a wrong number of choices spells out "2 to 4", so its text has to change with
// these two.
constexpr size_t kFewestChoices = 2;
constexpr size_t kMostChoices = 4;

// A panel's node name: it stands in automation paths, so plain letters and digits.
std::string PanelId(const json& value) {
    const std::string& id = value.get_ref<const std::string&>();
    if (id.empty()) return "is empty";
    // Tested byte by byte against ASCII ranges: "Camp2" passes, "old_camp" fails on the
    // underscore, and a Cyrillic letter fails on its first byte.
    for (char c : id) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!plain) return "\"" + id + "\" may hold only Latin letters and digits";
    }
    return {};
}

// Both signs are allowed, here and in the two rules below, and the ends belong to the range: -1000
// passes and -1001 does not.
std::string Change(const json& value) {
    return IntIn(value, -1000, 1000);
}

std::string Money(const json& value) {
    return IntIn(value, -100000, 100000);
}

std::string Standing(const json& value) {
    return IntIn(value, -200, 200);
}

// The null rule on choices leaves only the array test to CheckMembers; MakeEvent checks the count
// and the entries.
const std::vector<Member> kEventMembers = {
    {"id", Type::String, true, PanelId},        {"titleRus", Type::String, true, NotEmpty},
    {"titleEng", Type::String, true, NotEmpty}, {"textRus", Type::String, true, NotEmpty},
    {"textEng", Type::String, true, NotEmpty},  {"choices", Type::List, true, nullptr},
};

// Each Int member here has a row in kAmounts. One added here alone would pass the check and then
// be ignored; one added there alone would be refused as an unknown member when a file uses it.
const std::vector<Member> kChoiceMembers = {
    {"textRus", Type::String, true, NotEmpty},
    {"textEng", Type::String, true, NotEmpty},
    {"resultRus", Type::String, true, NotEmpty},
    {"resultEng", Type::String, true, NotEmpty},
    {"health", Type::Int, false, Change},
    {"energy", Type::Int, false, Change},
    {"hungry", Type::Int, false, Change},
    {"thirst", Type::Int, false, Change},
    {"radiation", Type::Int, false, Change},
    {"rubles", Type::Int, false, Money},
    {"redCommitte", Type::Int, false, Standing},
    {"consignment", Type::Int, false, Standing},
    {"commune", Type::Int, false, Standing},
    {"itemList", Type::List, false, nullptr},
    {"desiredItemRus", Type::String, false, NotEmpty},
    {"enemy", Type::String, false, NotEmpty},
};

// Pairs a JSON member with the int field it fills, so one loop in MakeChoice can set them all.
struct Amount {
    const char* member;
    int SpecialEventOption::*field;
};
const Amount kAmounts[] = {
    {"health", &SpecialEventOption::health},
    {"energy", &SpecialEventOption::energy},
    {"hungry", &SpecialEventOption::hungry},
    {"thirst", &SpecialEventOption::thirst},
    {"radiation", &SpecialEventOption::radiation},
    {"rubles", &SpecialEventOption::rubles},
    {"redCommitte", &SpecialEventOption::redCommitte},
    {"consignment", &SpecialEventOption::consignment},
    {"commune", &SpecialEventOption::commune},
};

std::optional<SpecialEventChoice> MakeChoice(const std::filesystem::path& file,
                                             const std::string& at, const json& entry,
                                             const ItemTemplates& items,
                                             const WorldTemplates& world,
                                             std::vector<std::string>& problems) {
    size_t before = problems.size();
    if (!CheckMembers(file, at, entry, {&kChoiceMembers}, problems)) return std::nullopt;
    // Values are matched by position: swapping the Russian and English texts would still compile.
    SpecialEventChoice choice{entry["textRus"], entry["textEng"],
                              std::make_unique<SpecialEventOption>()};
    SpecialEventOption& option = *choice.option;
    option.resultRus = entry["resultRus"];
    option.resultEng = entry["resultEng"];
    for (const Amount& amount : kAmounts)
        option.*amount.field = entry.value(amount.member, 0);
    // Here value gives a copy, or an empty array when the member is absent, and then the loop does
    // nothing. CheckMembers has only made sure that this is an array, so each entry is first
    // tested for being a string.
    const json rewards = entry.value("itemList", json::array());
    for (size_t i = 0; i < rewards.size(); ++i) {
        std::string where = at + ".itemList[" + std::to_string(i) + "]";
        if (!rewards[i].is_string()) {
            problems.push_back(Problem(file, where, "must be a string"));
        } else if (ItemMain* item = items.Find(rewards[i].get_ref<const std::string&>())) {
            option.itemList.emplace_back(item);
        } else {
            problems.push_back(
                Problem(file, where, "no item named \"" + rewards[i].get<std::string>() + "\""));
        }
    }
    if (entry.contains("desiredItemRus")) {
        const std::string& wanted = entry["desiredItemRus"].get_ref<const std::string&>();
        if (const ItemMain* item = items.Find(wanted)) {
            // Both languages come from the item found, so the file gives only the Russian name.
            // MakeEvent takes an empty desiredItemRus to mean that the choice needs no item.
            option.desiredItemRus = item->nameRus;
            option.desiredItemEng = item->nameEng;
        } else {
            problems.push_back(
                Problem(file, at + ".desiredItemRus", "no item named \"" + wanted + "\""));
        }
    }
    if (entry.contains("enemy")) {
        const std::string& foe = entry["enemy"].get_ref<const std::string&>();
        if (Enemy* enemy = world.FindEnemy(foe)) {
            option.enemy = enemy;
        } else {
            problems.push_back(Problem(file, at + ".enemy", "no enemy named \"" + foe + "\""));
        }
    }
    // Checked once at the end, so that a choice with an unknown reward and an unknown enemy
    // reports both.
    if (problems.size() != before) return std::nullopt;
    option.name = "Option";
    return choice;
}

std::optional<SpecialEventDesign> MakeEvent(const std::filesystem::path& file,
                                            const std::string& at, const json& entry,
                                            const ItemTemplates& items, const WorldTemplates& world,
                                            std::vector<std::string>& problems) {
    size_t before = problems.size();
    if (!CheckMembers(file, at, entry, {&kEventMembers}, problems)) return std::nullopt;
    SpecialEventDesign event{entry["id"],      entry["titleRus"], entry["titleEng"],
                             entry["textRus"], entry["textEng"],  {}};
    const json& choices = entry["choices"];
    // A wrong count is noted and the choices are still read, so their faults are reported too.
    if (choices.size() < kFewestChoices || choices.size() > kMostChoices) {
        problems.push_back(
            Problem(file, at + ".choices",
                    "has " + std::to_string(choices.size()) + " choices; an event offers 2 to 4"));
    }
    bool wayOut = false;
    for (size_t i = 0; i < choices.size(); ++i) {
        std::string where = at + ".choices[" + std::to_string(i) + "]";
        std::optional<SpecialEventChoice> choice =
            MakeChoice(file, where, choices[i], items, world, problems);
        if (!choice) continue;
        wayOut = wayOut || choice->option->desiredItemRus.empty();
        event.choices.push_back(std::move(*choice));
    }
    // Only a choice closes the panel: one that needs nothing keeps any hero from being stuck.
    if (problems.size() == before && !wayOut) {
        problems.push_back(Problem(file, at + ".choices",
                                   "every choice needs an item; one must need none, or a hero "
                                   "without them is stuck in the event"));
    }
    if (problems.size() != before) return std::nullopt;
    return event;
}
}  // namespace

void LoadSpecialEvents(const std::filesystem::path& dir, const ItemTemplates& items,
                       const WorldTemplates& world, SpecialEventTemplates& events,
                       std::vector<std::string>& problems) {
    std::filesystem::path file = dir / "special_events.json";
    std::optional<json> text = ReadJsonFile(file, problems);
    if (!text) return;
    if (!text->is_object()) {
        problems.push_back(Problem(file, "(file)", "must be an object with \"events\""));
        return;
    }
    for (const auto& [key, value] : text->items()) {
        if (key != "events") problems.push_back(Problem(file, key, "unknown member"));
    }
    // An exploration turn may open any of them: there must be one to open.
    const json* list = NonEmptyList(file, *text, "", "events", problems);
    if (!list) return;
    std::map<std::string, std::string> seen;
    for (size_t i = 0; i < list->size(); ++i) {
        std::string at = "events[" + std::to_string(i) + "]";
        std::optional<SpecialEventDesign> event =
            MakeEvent(file, at, (*list)[i], items, world, problems);
        if (!event) continue;
        // emplace does not replace an entry, so the first place stays: with one id at events[0],
        // events[2] and events[5], both later ones are told of events[0]. An event that MakeEvent
        // dropped does not get here and claims no id.
        auto [first, fresh] = seen.emplace(event->id, at);
        if (!fresh) {
            problems.push_back(Problem(
                file, at + ".id", "\"" + event->id + "\" is already the id of " + first->second));
            continue;
        }
        // The map holds its own copy of the id, so moving the event away does not disturb later
        // comparisons.
        events.events.push_back(std::move(*event));
    }
}

}  // namespace content
