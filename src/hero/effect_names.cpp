/*
 * Finds the English name by exact match in a small table, for display only: the stored effect
 * keeps its Russian name, "болезнь" being shown as "disease".
 */
#include "hero/effect_names.h"

#include "hero/hero_data.h"

namespace {
struct EffectName {
    const char* rus;
    const char* eng;
};
const EffectName kEffectNames[] = {
    {"кровотечение", "bleeding"},
    {"болезнь", "disease"},
    {"бодрость", "cheerfulness"},
    {"сонливость", "drowsiness"},
};
}  // namespace

std::string ShownEffectName(const std::string& stored) {
    if (Hero::data.IsRussian()) return stored;
    for (const EffectName& name : kEffectNames) {
        if (stored == name.rus) return name.eng;
    }
    return stored;
}
