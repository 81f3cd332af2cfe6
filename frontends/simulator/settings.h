#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace simulator {

enum class PolicyName { Naive, Careful };
std::string_view PolicyText(PolicyName policy);
std::optional<PolicyName> PolicyNamed(std::string_view name);

// What `ashen --simulate` was asked for (docs/balance.md).
struct Settings {
    int lives = 0;
    std::vector<PolicyName> policies;  // in the order asked; careful when none was
    int jobs = 0;                      // 0: one per processor
    int maxTurns = 10000;
    int maxDays = 365;
    bool json = false;
    std::optional<std::filesystem::path> csv;
    std::optional<std::filesystem::path> svg;
    bool operator==(const Settings&) const = default;
};

}  // namespace simulator
