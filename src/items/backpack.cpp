/*
 * Gives the backpack its item behaviour, from equipping to storing. Use has a rule of its own and
 * refuses a bag with fewer slots than the worn one; wear, repair and demounting go to shared
 * helpers. OnCreate sets messager, and the later popups and messages go through it. Hero::data
 * holds the worn bag, and both Use and Demount look there.
 */
#include "items/backpack.h"

#include "hero/hero_data.h"
#include "items/item_text.h"
#include "items/wear.h"
#include "sound/sound_manager.h"
#include "ui/messager.h"

namespace {
// These labels leave a colour tag open for the number that follows, so a new one needs its closing
// tag added in Compose or in the helper that prints it.
struct BackpackLabels {
    const char* slots;
    const char* price;
    const char* durabilityLime;
    const char* durabilityRed;
    const char* weight;
};

const BackpackLabels kRus = {"Слотов: <color=lime>", "\nСР.Цена: <color=white>",
                             "\nПрочность: <color=lime>", "\nПрочность: <color=red>",
                             "\nВес: <color=white>"};

const BackpackLabels kEng = {"Slots: <color=lime>", "\nAv.Price: <color=white>",
                             "\nDurability: <color=lime>", "\nDurability: <color=red>",
                             "\nWeight: <color=white>"};

std::string Compose(const Backpack& backpack, const BackpackLabels& labels) {
    std::string text = labels.slots;
    text += std::to_string(backpack.slotsCount) + "</color>";
    AppendPriceLine(text, labels.price, backpack.price);
    AppendDurabilityLine(text, labels.durabilityLime, labels.durabilityRed, backpack.durability);
    text += labels.weight;
    text += std::to_string(backpack.weight) + "</color>";
    return text;
}
}  // namespace

void Backpack::OnCreate() {
    CreateAs("Image/Рюкзаки/", messager);
}

void Backpack::Use() {
    // A smaller bag would strand whatever sits in the cells it does not have.
    if (Hero::data.backpack && slotsCount < Hero::data.backpack->slotsCount) {
        // With 20 slots worn, a bag of 15 is refused here while one of 20 goes on. The worn bag
        // itself also gets past the check, its count being equal, and ChangeEquipment turns it
        // down as already equipped.
        Tell(messager, InLanguage("Ошибка", "Error"),
             NamedText(
                 InLanguage("Мой рюкзак лучше, чем <color=", "My backpack is better, than <color="),
                 *this, "]</color>."));
        return;
    }
    // Played after the size check, so a bag refused for its size makes no sound.
    SoundManager::PlaySound("ДлиннаяМолния");
    // The hero wears a copy and this bag is destroyed, so nothing may use its members afterwards.
    Hero::data.ChangeEquipment(*this);
}

void Backpack::ComposeDescriptionRus() {
    description = Compose(*this, kRus);
}

void Backpack::ComposeDescriptionEng() {
    description = Compose(*this, kEng);
}

void Backpack::FillMainMessage() {
    // Composed afresh on every call, because the durability or the language may have changed since
    // the last time.
    ComposeDescription();
    if (messager) messager->SendBackpackMessage(*this);
}

void Backpack::DurabilityControl(int d) {
    ApplyWear(*this, messager, durability, messageBool.on, d,
              "]</color> слишком низкая. Нужно отремонтировать этот рюкзак, иначе из него будут "
              "выпадать предметы.");
}

void Backpack::Repair() {
    RepairItem(*this, messager, durability);
}

void Backpack::Demount() {
    // A bag counts as worn when it is the very object Hero::data holds; another with equal fields
    // does not.
    DemountWearable(*this, messager, durability, Hero::data.backpack == this,
                    {"Я не могу разобрать рюкзак в котором лежат мои предметы.",
                     "I can't demount my backpack."});
}

std::string Backpack::ToJson() const {
    return WriteJson(*this);
}

void Backpack::FromJson(std::string_view text) {
    ReadJson(*this, text);
}
