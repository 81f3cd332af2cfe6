/*
 * Copies the global hero record onto the character sheet every fixed tick. Texts and sliders are
 * written each time, while the five numbers pass through the snapshot shown_ and become strings
 * again only on the first tick or when one of them has changed.
 */
#include "ui/about_me.h"

#include <string_view>

#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "hero/hero_data.h"
#include "hero/professions.h"
#include "world/location.h"

namespace {
void Show(const Ref<Label>& label, std::string_view text) {
    if (label) label->SetText(text);
}

// The stored profession is the Russian name; an English player reads the English one.
std::string_view ProfessionShown(const Hero::Data& hero) {
    // A stored name that FindProfession does not know is shown as it stands, in either language.
    const Profession* known = FindProfession(hero.player_proff);
    if (!known) return hero.player_proff;
    return hero.IsRussian() ? known->nameRus : known->nameEng;
}

void Set(const Ref<Slider>& bar, int value) {
    if (bar) bar->SetValue(static_cast<float>(value));
}
}  // namespace

void AboutMe::OnFixedTick() {
    const Hero::Data& hero = Hero::data;
    Show(player_name, hero.player_name);
    Show(profession, ProfessionShown(hero));
    // Without a current location the label keeps its last text.
    if (const Location* here = hero.currentLocation.get()) Show(location, here->names);
    // The values follow the field order of Shown; all are ints, so a swap would still compile.
    Shown now{hero.level, static_cast<int>(hero.time.x), hero.redCommitte, hero.consignment,
              hero.commune};
    // Without composed_, a hero whose five numbers are all zero would equal the zeroed shown_ and
    // the labels would never be written.
    if (!composed_ || !(now == shown_)) {
        composed_ = true;
        shown_ = now;
        Show(level, std::to_string(now.level));
        Show(days, std::to_string(now.day));
        Show(redCommiteText, std::to_string(now.redCommitte));
        Show(consignmentText, std::to_string(now.consignment));
        Show(communeText, std::to_string(now.commune));
    }
    // The bar runs to the level-up threshold, so it fills just as the next level comes.
    if (expSlider) expSlider->maxValue = static_cast<float>(hero.LevelExperience());
    Set(expSlider, hero.exp);
    Set(redCommiteSlider, hero.redCommitte);
    Set(consignmentSlider, hero.consignment);
    Set(communeSlider, hero.commune);
}
