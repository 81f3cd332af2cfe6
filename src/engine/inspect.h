#pragma once

#include <functional>
#include <optional>
#include <string>

// Named read-only reports (such as "hero") that game code offers to tools and front ends,
// so a front end can show game state without including game rules.
namespace Inspect {

// A report is a JSON text. Registering a name again replaces its report.
void Register(const std::string& name, std::function<std::string()> report);
void Unregister(const std::string& name);
std::optional<std::string> Report(const std::string& name);

}  // namespace Inspect
