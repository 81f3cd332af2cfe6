/*
 * Writes each choice straight into Hero::data and redraws the portrait and profession text from
 * that record, so the screen holds no second copy of them. The typed name is read only on
 * confirmation.
 */
#include "hero/create_hero.h"

#include "engine/assets/assets.h"
#include "engine/engine.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/label.h"
#include "hero/hero_data.h"
#include "hero/professions.h"

void CreateHero::ChangeSkin(const std::string& s) {
    Hero::data.player_skin = s;
    Refresh();
}

void CreateHero::ChangeProff(const std::string& s) {
    Hero::data.player_proff = s;
    Refresh();
}

void CreateHero::Refresh() {
    const Hero::Data& hero = Hero::data;
    if (portrait) portrait->SetPicture(Assets::LoadPicture("Image/Персонажи/" + hero.player_skin));
    if (!proffText) return;
    const Profession* chosen = FindProfession(hero.player_proff);
    // A profession missing from the table is shown by its stored name, without a description.
    if (!chosen) {
        proffText->SetText(hero.player_proff);
        return;
    }
    proffText->SetText(
        "<color=lime>" + std::string(hero.IsRussian() ? chosen->nameRus : chosen->nameEng) +
        "</color>: " +
        std::string(hero.IsRussian() ? chosen->descriptionRus : chosen->descriptionEng));
}

void CreateHero::EnterInfo() {
    if (confirmed_) return;
    confirmed_ = true;
    if (player_name) Hero::data.player_name = player_name->text;
    ApplyProfessionBonus(Hero::data);
    // Saved after the bonus and before the scene change, because Hero::OnCreate reads the stored
    // record back over the one in memory.
    Hero::Save();
    Engine::Get().LoadScene("MainScene");
}
