/*
 * Runs the new-hero screen. Choices of portrait and profession go straight into Hero::data, and
 * Refresh draws both from there. EnterInfo checks the name, then stores it, applies the bonus,
 * saves and loads the main scene; the save comes after the first two so that it holds both.
 */
#include "hero/create_hero.h"

#include "engine/assets/assets.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/label.h"
#include "hero/hero_data.h"
#include "hero/professions.h"
#include "ui/messager.h"

namespace {
// The Cyrillic letters А to я, and Ё and ё, from the two bytes of their UTF-8 form.
bool CyrillicLetter(std::string_view character) {
    if (character.size() != 2) return false;
    // Five bits come from the first byte and six from the second: А is D0 90, so 0x10 shifted by
    // 6, with 0x10 added, gives 0x410.
    const unsigned code = (static_cast<unsigned char>(character[0]) & 0x1Fu) << 6 |
                          (static_cast<unsigned char>(character[1]) & 0x3Fu);
    return (code >= 0x410 && code <= 0x44F) || code == 0x401 || code == 0x451;
}
}  // namespace

bool CreateHero::NameCharacter(std::string_view character) {
    if (character.size() == 1) {
        const char c = character[0];
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == ' ' || c == '-' || c == '\'' || c == '.';
    }
    // This apostrophe takes three bytes in UTF-8, so it is compared whole; CyrillicLetter refuses
    // all but two-byte characters.
    return character == "’" || CyrillicLetter(character);
}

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
    // A profession that is not found is shown by its stored name, without colour or description.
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
    const std::string typed = player_name ? player_name->text : "";
    // An empty text, or no input field at all, gives npos just as a text of spaces does, so all
    // three are refused alike.
    const size_t first = typed.find_first_not_of(' ');
    if (first == std::string::npos) {
        const Hero::Data& hero = Hero::data;
        if (Messager* messager = FindWithTag<Messager>("Messager"))
            messager->SendStandartMessage(hero.Text("Нужно имя", "A name is needed"),
                                          hero.Text("Введите имя героя.", "Type the hero's name."));
        return;
    }
    // Set only once the name has passed, so a refused player can try again.
    confirmed_ = true;
    // For "  Ann " first is 2 and the last letter is at 4, so three characters are kept. Spaces
    // inside the name stay.
    Hero::data.player_name = typed.substr(first, typed.find_last_not_of(' ') + 1 - first);
    ApplyProfessionBonus(Hero::data);
    Hero::Save();
    Engine::Get().LoadScene("MainScene");
}
