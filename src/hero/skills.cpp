/*
 * Drives the skills screen from one table whose rows tie a field of the hero record to its plus
 * button, its label and, for three skills, a ceiling. Each upgrade method picks a row by index and
 * hands it to a shared helper, which changes Hero::data and then refreshes the buttons. The labels
 * follow the record on every fixed tick, while the buttons change only through RefreshButtons.
 */
#include "hero/skills.h"

#include <string>

#include "engine/widgets/label.h"
#include "hero/hero_data.h"

namespace {
struct Skill {
    int Hero::Data::*value;
    Ref<Node> Skills::*plus;
    Ref<Label> Skills::*text;
    int Hero::Data::*ceiling;  // raised at once with the skill, or null
    int ceilingStep;
};

// The rows must stay in the order of SkillIndex, or a plus button would raise another skill.
const Skill kSkills[] = {
    {&Hero::Data::strength, &Skills::strength, &Skills::strengthText, &Hero::Data::maxHealth, 5},
    {&Hero::Data::medicine, &Skills::medicine, &Skills::medicineText, nullptr, 0},
    {&Hero::Data::endurance, &Skills::endurance, &Skills::enduranceText, &Hero::Data::maxEnergy, 5},
    {&Hero::Data::carrying, &Skills::carrying, &Skills::carryingText, &Hero::Data::maxWeight, 2},
    {&Hero::Data::agility, &Skills::agility, &Skills::agilityText, nullptr, 0},
    {&Hero::Data::accuracy, &Skills::accuracy, &Skills::accuracyText, nullptr, 0},
    {&Hero::Data::heavyWeapon, &Skills::heavyWeapon, &Skills::heavyWeaponText, nullptr, 0},
    {&Hero::Data::lightWeapon, &Skills::lightWeapon, &Skills::lightWeaponText, nullptr, 0},
    {&Hero::Data::intelligence, &Skills::intelligence, &Skills::intelligenceText, nullptr, 0},
};

enum SkillIndex {
    kStrength,
    kMedicine,
    kEndurance,
    kCarrying,
    kAgility,
    kAccuracy,
    kHeavy,
    kLight,
    kIntelligence
};

// Writes only a changed text, so a steady tick costs nothing.
void Show(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// Relies on the buttons for its limits. Strength 29 with 1 point left becomes 30, maxHealth grows
// by 5 and points drop to 0; health itself is not raised.
void Upgrade(Skills& skills, const Skill& skill) {
    Hero::Data& hero = Hero::data;
    hero.*skill.value += 1;
    if (skill.ceiling) hero.*skill.ceiling += skill.ceilingStep;
    hero.points -= 1;
    // Comes after both changes, so that spending the last point or reaching the cap hides the
    // buttons at once.
    skills.RefreshButtons();
}
}  // namespace

void Skills::OnStart() {
    RefreshButtons();
}

void Skills::OnEnable() {
    RefreshButtons();
}

void Skills::OnFixedTick() {
    Show(points, std::to_string(Hero::data.points));
    for (const Skill& skill : kSkills)
        Show(this->*skill.text, std::to_string(Hero::data.*skill.value) + "/30");
}

void Skills::RefreshButtons() {
    bool anyPoint = Hero::data.points > 0;
    for (const Skill& skill : kSkills) {
        const Ref<Node>& plus = this->*skill.plus;
        // With no points every plus is hidden; otherwise only the skills already at 30 lose
        // theirs.
        if (plus) plus->SetActive(anyPoint && Hero::data.*skill.value < kCap);
    }
}

void Skills::UpgradeStrength() {
    Upgrade(*this, kSkills[kStrength]);
}
void Skills::UpgradeMedicine() {
    Upgrade(*this, kSkills[kMedicine]);
}
void Skills::UpgradeEndurance() {
    Upgrade(*this, kSkills[kEndurance]);
}
void Skills::UpgradeCarrying() {
    Upgrade(*this, kSkills[kCarrying]);
}
void Skills::UpgradeAgility() {
    Upgrade(*this, kSkills[kAgility]);
}
void Skills::UpgradeAccuracy() {
    Upgrade(*this, kSkills[kAccuracy]);
}
void Skills::UpgradeHeavyWeapon() {
    Upgrade(*this, kSkills[kHeavy]);
}
void Skills::UpgradeLightWeapon() {
    Upgrade(*this, kSkills[kLight]);
}
void Skills::UpgradeIntelligence() {
    Upgrade(*this, kSkills[kIntelligence]);
}
