/*
 * Builds the skills panel from one table, so that a skill's texts, its two target fields and its
 * upgrade method stay together in a single row. AddSkillsPanel creates the Skills node first,
 * because the labels and buttons made later are stored back into its fields through member
 * pointers. The value labels start empty; nothing here writes a number into them. A click travels
 * from the plus button through a handle on Skills to the upgrade method of that row.
 */
#include "screens/skills_panel.h"

#include <string>

#include "engine/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"
#include "hero/skills.h"
#include "ui/language_component.h"

namespace {
struct SkillRow {
    const char* nodeName;
    const char* rus;
    const char* eng;
    // Member pointers name a field of Skills before there is an object; the loop in AddSkillsPanel
    // binds them to the new panel.
    Ref<Node> Skills::*plus;
    Ref<Label> Skills::*text;
    void (Skills::*upgrade)();
};

const SkillRow kRows[] = {
    {"Strength", "Сила: +5 к здоровью", "Strength: +5 max health", &Skills::strength,
     &Skills::strengthText, &Skills::UpgradeStrength},
    {"Medicine", "Медицина: лечусь лучше", "Medicine: better healing", &Skills::medicine,
     &Skills::medicineText, &Skills::UpgradeMedicine},
    {"Endurance", "Выносливость: +5 к энергии", "Endurance: +5 max energy", &Skills::endurance,
     &Skills::enduranceText, &Skills::UpgradeEndurance},
    {"Carrying", "Грузоподъемность: +2 к весу", "Carrying: +2 weight limit", &Skills::carrying,
     &Skills::carryingText, &Skills::UpgradeCarrying},
    {"Agility", "Ловкость: враг реже попадает", "Agility: enemies hit less", &Skills::agility,
     &Skills::agilityText, &Skills::UpgradeAgility},
    {"Accuracy", "Меткость: я чаще попадаю", "Accuracy: I hit more often", &Skills::accuracy,
     &Skills::accuracyText, &Skills::UpgradeAccuracy},
    {"HeavyWeapon", "Тяжелое оружие", "Heavy weapons", &Skills::heavyWeapon,
     &Skills::heavyWeaponText, &Skills::UpgradeHeavyWeapon},
    {"LightWeapon", "Легкое оружие", "Light weapons", &Skills::lightWeapon,
     &Skills::lightWeaponText, &Skills::UpgradeLightWeapon},
    {"Intelligence", "Интеллект: больше опыта", "Intelligence: more experience",
     &Skills::intelligence, &Skills::intelligenceText, &Skills::UpgradeIntelligence},
};
}  // namespace

Skills& AddSkillsPanel(Scene& scene) {
    auto& skills = scene.Add<Skills>("Skills");
    auto& points = skills.Add<Row>("Points");
    AddTranslatedLabel(points, "Caption", "Очки навыков:", "Skill points:");
    skills.points = points.Add<Label>("Value", "");

    auto& list = skills.Add<Grid>("List");
    list.columns = 2;
    Ref<Skills> self(skills);
    for (const SkillRow& row : kRows) {
        // For "Strength" this adds the label "StrengthName", and then comes the row "Strength":
        // two children per skill, which fill one line of the two-column grid.
        AddTranslatedLabel(list, std::string(row.nodeName) + "Name", row.rus, row.eng);
        auto& line = list.Add<Row>(row.nodeName);
        skills.*row.text = line.Add<Label>("Text", "");
        auto& plus = line.Add<Button>("Plus");
        plus.Add<Label>("Label", "+");
        auto upgrade = row.upgrade;
        plus.AddListener([self, upgrade] {
            // The inner parentheses are required: a call binds tighter than .*, so the method must
            // be bound to the object first.
            if (self) ((*self).*upgrade)();
        });
        skills.*row.plus = plus;
    }
    return skills;
}
