/*
 * Applies changes to the hero's health, energy, hunger, thirst and radiation, and keeps the list
 * of effects. The damage runs downhill: radiation can lower hunger and thirst, these and
 * exhaustion lower health, and health at 0 opens the defeat panel. One call can therefore set off
 * several losses, messages and sounds. The messager, and for defeat the loseTab, must be set
 * before these methods need them.
 */
#include <algorithm>
#include <string>

#include "hero/hero_data.h"
#include "hero/lose_tab.h"
#include "hero/matan.h"
#include "items/body.h"
#include "items/head.h"
#include "sound/sound_manager.h"
#include "ui/messager.h"

namespace {
constexpr int kWarnLow = 7;
constexpr int kWarnHigh = 14;

// Both ends count. The band stops above 0, so a value that has run out costs health without this
// warning.
bool InWarningBand(int value) {
    return value >= kWarnLow && value <= kWarnHigh;
}
}  // namespace

// The change comes first, then a possible bleeding loss, then the limits. With maxHealth 100,
// health 98 and d 10 give 108, bleeding makes it 103, and the cap leaves 100.
void Hero::Data::HealthControl(int d) {
    health += d;
    // Rolled on every call, healing included, so a bleeding hero has a 25% chance to lose 5 more
    // each time health is changed.
    if (std::find(effects.begin(), effects.end(), "кровотечение") != effects.end() &&
        Matan::Fortune(25)) {
        health -= 5;
        messager->SendStandartMessage(
            Text("Кровотечение", "Bleeding"),
            Text("У меня кровотечение. Нужно перевязать рану.\n<color=red>-5 здоровья.</color>",
                 "I'm bleeding. Need to bandage the wound.\n<color=red>-5 health.</color>"));
    }
    if (health >= 11 && health <= 19) SoundManager::PlaySound("Кардиограф0");
    if (health <= 0) {
        loseTab->SetActive(true);
        health = 0;
    }
    if (health > maxHealth) health = maxHealth;
}

// Returns false when the change leaves no energy. The full e and 5 more then come off health:
// energy 2 with e -10 sets energy to 0 and takes 15 health.
bool Hero::Data::EnergyControl(int e) {
    int a = energy + e;
    if (a <= 0) {
        energy = 0;
        HealthControl(e - 5);
        // The message appears once per spell of exhaustion; the flag is cleared when a later call
        // leaves energy above 0.
        if (!messageBool) {
            messager->SendStandartMessage(Text("Истощение", "Prostration"),
                                          Text("Я слишком устал. Мне срочно нужно передохнуть.",
                                               "I am very tired. I urgently need to relax."));
        }
        messageBool = true;
        return false;
    }
    messageBool = false;
    energy = std::min(a, maxEnergy);
    return true;
}

// Each call that ends at 0 or below costs 5 health, even if hunger was already 0. The warning
// repeats on each call that ends within 7..14.
void Hero::Data::HungryControl(int h) {
    hungry += h;
    if (hungry <= 0) {
        hungry = 0;
        HealthControl(-5);
    }
    if (hungry > 100) {
        hungry = 100;
    } else if (InWarningBand(hungry)) {
        SoundManager::PlaySound("Урчание");
        messager->SendStandartMessage(
            Text("Сильный голод", "Starvation"),
            Text("Я очень голоден. Нужно чем-то перекусить. Если мой голод дойдет до 0, то я "
                 "начну терять здоровье.",
                 "I am very hungry.Something to eat.If my hunger reaches 0, then I will begin to "
                 "lose health."));
    }
}

// Follows the same rules as HungryControl, with its own sound and message.
void Hero::Data::ThirstControl(int t) {
    thirst += t;
    if (thirst <= 0) {
        HealthControl(-5);
        thirst = 0;
    } else if (thirst > 100) {
        thirst = 100;
    } else if (InWarningBand(thirst)) {
        SoundManager::PlaySound("Глотание");
        messager->SendStandartMessage(
            Text("Жажда", "Thirst"),
            Text("Я сильно хочу пить. Если моя жажда дойдет до 0, то я начну терять здоровье.",
                 "I really want water. If my thirst reaches 0, then I will begin to lose "
                 "health."));
    }
}

// A positive r adds radiation, a negative one removes it, and 0 only rolls for the sickness below.
// For a positive r both body and head must be set.
void Hero::Data::RadsControl(int r) {
    if (r > 0) {
        SoundManager::PlaySound("Радиация");
        // Armour takes its share off each dose: r 10 against 3 and 2 adds 5. A dose fully absorbed
        // adds nothing, though its sound has played.
        int taken = r - body->radArmor - head->radArmor;
        if (taken > 0) rads += taken;
    } else if (r < 0) {
        rads = std::max(rads + r, 0);
    }
    if (rads <= 10) return;
    // The level itself is the percentage, so from 100 up the sickness is certain. If hunger or
    // thirst runs out here, each takes another 5 health.
    if (Matan::Fortune(rads)) {
        HungryControl(-25);
        ThirstControl(-25);
        SoundManager::PlaySound("РадОпасность");
        messager->SendStandartMessage(
            Text("<color=yellow>ВЫСОКАЯ РАДИАЦИЯ</color>", "<color=yellow>HIGH RADIATION</color>"),
            Text("Меня стошнило.<color=orange>\n-25 голода\n-25 жажды</color>",
                 "I was sick.<color=orange>\n-25 hunger\n-25 thirst</color>"));
    }
    if (rads <= 20) return;
    // A second, separate roll at the same chance, so one call can bring both. At rads 41 the loss
    // is -20, as the halving drops the remainder.
    if (Matan::Fortune(rads)) {
        int loss = -(rads / 2);
        HealthControl(loss);
        messager->SendStandartMessage(
            Text("<color=orange>ОЧЕНЬ ВЫСОКАЯ РАДИАЦИЯ</color>",
                 "<color=orange>VERY HIGH RADIATION</color>"),
            Text("Мне очень плохо. Я чувствую привкус металла во рту. Нужно быстрее уходить "
                 "отсюда.\n<color=red>",
                 "It hurts me. I can taste metal in my mouth. You need to get out of here "
                 "faster.\n<color=red>") +
                std::to_string(loss) + Text(" здоровья.</color>", " health.</color>"));
    }
}

// Keeps the list free of empty and repeated names, the same rule ReadStoredHero applies to a
// loaded record.
void Hero::Data::GetEffect(const std::string& s) {
    if (s.empty() || std::find(effects.begin(), effects.end(), s) != effects.end()) return;
    effects.push_back(s);
}

void Hero::Data::RemoveEffect(const std::string& s) {
    auto found = std::find(effects.begin(), effects.end(), s);
    if (found != effects.end()) effects.erase(found);
}
