/*
 * Keeps report callbacks in one map and runs the named one at each request, so its text reflects
 * the state at that moment.
 */
#include "engine/inspect.h"

#include <map>

namespace {
std::map<std::string, std::function<std::string()>>& Reports() {
    static std::map<std::string, std::function<std::string()>> reports;
    return reports;
}
}  // namespace

namespace Inspect {

void Register(const std::string& name, std::function<std::string()> report) {
    Reports()[name] = std::move(report);
}

void Unregister(const std::string& name) {
    Reports().erase(name);
}

std::optional<std::string> Report(const std::string& name) {
    auto found = Reports().find(name);
    // Calling an empty function would throw, so it counts as no report.
    if (found == Reports().end() || !found->second) return std::nullopt;
    return found->second();
}

}  // namespace Inspect
