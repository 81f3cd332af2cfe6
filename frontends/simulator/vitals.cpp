#include "frontends/simulator/vitals.h"

#include <nlohmann/json.hpp>

#include "engine/inspect.h"

namespace simulator {

namespace {
int Whole(const nlohmann::json& record, const char* member, int fallback) {
    auto found = record.find(member);
    return found != record.end() && found->is_number() ? found->get<int>() : fallback;
}
}  // namespace

bool Vitals::Read() {
    std::optional<std::string> report = Inspect::Report("hero");
    if (!report) return false;
    nlohmann::json hero = nlohmann::json::parse(*report, nullptr, false);
    if (!hero.is_object()) return false;
    health = Whole(hero, "health", health);
    maxHealth = Whole(hero, "maxHealth", maxHealth);
    energy = Whole(hero, "energy", energy);
    hungry = Whole(hero, "hungry", hungry);
    thirst = Whole(hero, "thirst", thirst);
    rads = Whole(hero, "rads", rads);
    rubles = Whole(hero, "rubles", rubles);
    level = Whole(hero, "level", level);
    location = Whole(hero, "currentLocationNum", location);
    commonDetails = Whole(hero, "commonDetails", commonDetails);
    rareDetails = Whole(hero, "rareDetails", rareDetails);
    points = Whole(hero, "points", points);
    if (auto time = hero.find("time"); time != hero.end() && time->is_object()) {
        day = static_cast<int>(time->value("x", 1.0));
        hour = static_cast<int>(time->value("y", 9.0));
    }
    if (auto list = hero.find("locationList"); list != hero.end() && list->is_array()) {
        for (size_t i = 0; i < known.size() && i < list->size(); ++i)
            known[i] = (*list)[i].is_boolean() && (*list)[i].get<bool>();
    }
    bleeding = false;
    if (auto effects = hero.find("effects"); effects != hero.end() && effects->is_array()) {
        for (const auto& effect : *effects)
            bleeding =
                bleeding || (effect.is_string() && effect.get<std::string>() == "кровотечение");
    }
    return true;
}

}  // namespace simulator
