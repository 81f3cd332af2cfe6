#include "frontends/simulator/vitals.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "engine/inspect.h"

// The report is read every step of a life, so it is searched rather than parsed whole: its
// members are plain numbers, one object of numbers and arrays of plain values.

namespace simulator {

namespace {

// Where the value of the member whose key (`"name":`) is given starts, or npos.
size_t ValueOf(std::string_view report, std::string_view key) {
    size_t at = report.find(key);
    return at == std::string_view::npos ? at : at + key.size();
}

void Whole(std::string_view report, std::string_view key, int& into) {
    size_t at = ValueOf(report, key);
    if (at == std::string_view::npos) return;
    double value = 0;
    if (std::from_chars(report.data() + at, report.data() + report.size(), value).ec == std::errc())
        into = static_cast<int>(value);
}

// The text of an array or object member, brackets included; empty when it is not there.
std::string_view Nested(std::string_view report, std::string_view key, char open, char close) {
    size_t at = ValueOf(report, key);
    if (at == std::string_view::npos || at >= report.size() || report[at] != open) return {};
    size_t end = report.find(close, at);
    return end == std::string_view::npos ? std::string_view() : report.substr(at, end - at + 1);
}

}  // namespace

bool Vitals::Read() {
    std::optional<std::string> report = Inspect::Report("hero");
    if (!report || report->empty() || report->front() != '{') return false;
    // Most looks find the hero as the last one did.
    if (*report == read_) return true;
    read_ = std::move(*report);
    std::string_view hero = read_;
    struct Member {
        std::string_view key;
        int Vitals::*field;
    };
    static constexpr Member kMembers[] = {
        {"\"health\":", &Vitals::health},
        {"\"maxHealth\":", &Vitals::maxHealth},
        {"\"energy\":", &Vitals::energy},
        {"\"hungry\":", &Vitals::hungry},
        {"\"thirst\":", &Vitals::thirst},
        {"\"rads\":", &Vitals::rads},
        {"\"rubles\":", &Vitals::rubles},
        {"\"level\":", &Vitals::level},
        {"\"currentLocationNum\":", &Vitals::location},
    };
    for (const Member& member : kMembers)
        Whole(hero, member.key, this->*member.field);
    // The clock: day, hour and minute.
    std::string_view time = Nested(hero, "\"time\":", '{', '}');
    Whole(time, "\"x\":", day);
    Whole(time, "\"y\":", hour);
    Whole(time, "\"z\":", minute);
    std::string_view list = Nested(hero, "\"locationList\":", '[', ']');
    size_t place = 0;
    for (size_t at = 1; at < list.size() && place < known.size(); ++place) {
        known[place] = list.compare(at, 4, "true") == 0;
        at = list.find(',', at);
        if (at == std::string_view::npos) break;
        ++at;
    }
    bleeding =
        Nested(hero, "\"effects\":", '[', ']').find("\"кровотечение\"") != std::string_view::npos;
    return true;
}

}  // namespace simulator
