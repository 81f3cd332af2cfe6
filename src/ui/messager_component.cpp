/*
 * Finds the screen's Messager once at start and sends it one fixed message in the hero's language.
 */
#include "ui/messager_component.h"

#include "engine/scene.h"
#include "hero/hero_data.h"
#include "ui/messager.h"

void MessagerComponent::OnStart() {
    messager = Ref<Messager>(FindWithTag<Messager>("Messager"));
}

void MessagerComponent::SendStandartMessage() {
    // Any language but RUS and ENG sends nothing.
    const std::string& language = Hero::data.language;
    if (language == "RUS") {
        messager->SendStandartMessage(nameRus, descRus);
    } else if (language == "ENG") {
        messager->SendStandartMessage(nameEng, descEng);
    }
}
