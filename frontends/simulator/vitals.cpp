#include "frontends/simulator/vitals.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "engine/inspect.h"

// The report is read every step of a life, so it is searched rather than parsed whole: its
// members are plain numbers, one object of numbers and arrays of plain values.

namespace simulator {

namespace {

// The members of one report, asked for mostly in the order they stand in it: each search
// starts after the member found last, and from the start only when that fails.
struct Members {
    std::string_view text;
    size_t from = 0;

    // Where the value of the member with `key` (`"name":`) starts, or npos.
    size_t ValueOf(std::string_view key) {
        size_t at = text.find(key, from);
        if (at == std::string_view::npos) at = text.find(key);
        if (at == std::string_view::npos) return at;
        from = at + key.size();
        return from;
    }

    void Whole(std::string_view key, int& into) {
        size_t at = ValueOf(key);
        if (at == std::string_view::npos) return;
        double value = 0;
        if (std::from_chars(text.data() + at, text.data() + text.size(), value).ec == std::errc())
            into = static_cast<int>(value);
    }

    // The text of an array or object member, brackets included; empty when it is not there.
    std::string_view Nested(std::string_view key, char open, char close) {
        size_t at = ValueOf(key);
        if (at == std::string_view::npos || at >= text.size() || text[at] != open) return {};
        size_t end = text.find(close, at);
        return end == std::string_view::npos ? std::string_view() : text.substr(at, end - at + 1);
    }
};

}  // namespace

bool Vitals::Read() {
    std::optional<std::string> report = Inspect::Report("hero");
    if (!report || report->empty() || report->front() != '{') return false;
    // Most looks find the hero as the last one did.
    if (*report == read_) return true;
    read_ = std::move(*report);
    // In the record's order.
    Members hero{read_};
    hero.Whole("\"health\":", health);
    hero.Whole("\"maxHealth\":", maxHealth);
    hero.Whole("\"energy\":", energy);
    hero.Whole("\"hungry\":", hungry);
    hero.Whole("\"thirst\":", thirst);
    bleeding =
        hero.Nested("\"effects\":", '[', ']').find("\"кровотечение\"") != std::string_view::npos;
    hero.Whole("\"rads\":", rads);
    hero.Whole("\"rubles\":", rubles);
    hero.Whole("\"currentLocationNum\":", location);
    std::string_view list = hero.Nested("\"locationList\":", '[', ']');
    size_t place = 0;
    for (size_t at = 1; at < list.size() && place < known.size(); ++place) {
        known[place] = list.compare(at, 4, "true") == 0;
        at = list.find(',', at);
        if (at == std::string_view::npos) break;
        ++at;
    }
    // The clock: day, hour and minute.
    Members time{hero.Nested("\"time\":", '{', '}')};
    time.Whole("\"x\":", day);
    time.Whole("\"y\":", hour);
    time.Whole("\"z\":", minute);
    hero.Whole("\"level\":", level);
    return true;
}

}  // namespace simulator
