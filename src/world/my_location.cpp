/*
 * Sells the settlement's services for rubles and runs the card game. Motel, Drink and Health each
 * pass a constant Service record to Use, which checks the slider and the price, takes the money,
 * applies the effects, plays the sound and reports the result. Cards follows the same steps itself
 * because its outcome is drawn at random. All of them change the shared Hero::data. The screen's
 * cover and location name follow the hero's current location.
 */
#include "world/my_location.h"

#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "hero/hero_data.h"
#include "hero/matan.h"
#include "items/item_text.h"
#include "sound/sound_manager.h"
#include "ui/cover.h"
#include "world/location.h"

namespace {
// The slider has to pass this value, not just reach it: 99 does nothing, 100 acts.
constexpr float kFullAbove = 99;
constexpr int kCardsWinChance = 20;
constexpr const char* kNoMoneyEng = "I don’t have enough money to complete this action.";

struct Said {
    const char* titleRus;
    const char* textRus;
    const char* titleEng;
    const char* textEng;
};

void Say(const Said& said) {
    const Hero::Data& hero = Hero::data;
    Tell(hero.messager, hero.Text(said.titleRus, said.titleEng),
         hero.Text(said.textRus, said.textEng));
}

// The form every service shares: full slider, price, effects, sound, result.
struct Service {
    int price;
    Said refused;
    // A plain function pointer: the lambdas below can capture nothing and reach the hero through
    // the argument.
    void (*effects)(Hero::Data& hero);
    const char* sound;
    Said done;
};

const Service kMotel = {
    MyLocation::kMotelPrice,
    {"Недостаточно средств", "Мне не хватает денег на номер в мотеле.", "Not enough rubles",
     kNoMoneyEng},
    [](Hero::Data& hero) {
        hero.GetTime(720);
        hero.EnergyControl(500);
        hero.GetEffect("бодрость");
    },
    "Храп",
    // The design words the text in Russian only; an English player reads it in English.
    {"Бодрость", "Я отлично выспался.", "Cheerfulness", "I slept very well."},
};

const Service kDrink = {
    MyLocation::kDrinkPrice,
    {"Недостаточно средств", "У меня нет денег на посиделки в баре.", "Not enough rubles",
     kNoMoneyEng},
    [](Hero::Data& hero) {
        hero.GetTime(180);
        hero.HungryControl(200);
        hero.ThirstControl(200);
    },
    "Бокалы",
    {"Сытый", "Я отлично поел и хорошо выпил.", "Well-fed", "I ate well and drank well..."},
};

const Service kHealth = {
    MyLocation::kHealthPrice,
    {"Недостаточно средств", "У меня нет денег на лазарет", "Not enough rubles", kNoMoneyEng},
    [](Hero::Data& hero) {
        hero.GetTime(20);
        hero.HealthControl(300);
        hero.RadsControl(-100);
        hero.RemoveEffect("кровотечение");
        hero.RemoveEffect("болезнь");
    },
    "Таблетки",
    {"Здоровый", "Теперь я отлично себя чувствую.", "Healthy", "I feel great now."},
};

const Said kCardsRefused = {"Недостаточно средств",
                            "У меня не хватает денег для совершения ставки.", "Not enough rubles",
                            kNoMoneyEng};
const Said kCardsWon = {"Победа", "Я выиграл. 500 рублей приятно греют мой карман.", "Victory",
                        "I won. Money nicely warms my pocket.I feel great now."};
const Said kCardsLost = {"Поражение", "Я проиграл. Думаю, в следующий раз точно повезет...",
                         "Defeat", "I think that next time I will definitely be lucky..."};

void Use(const Slider& slider, const Service& service) {
    if (slider.Value() <= kFullAbove) return;
    Hero::Data& hero = Hero::data;
    // The exact price is enough: 400 rubles pay for the motel and leave 0. A refusal returns
    // before any money or effect is touched.
    if (hero.rubles < service.price) {
        Say(service.refused);
        return;
    }
    hero.rubles -= service.price;
    service.effects(hero);
    SoundManager::PlaySound(service.sound);
    Say(service.done);
}
}  // namespace

void MyLocation::Motel(const Slider& slider) {
    Use(slider, kMotel);
}

void MyLocation::Drink(const Slider& slider) {
    Use(slider, kDrink);
}

void MyLocation::Health(const Slider& slider) {
    Use(slider, kHealth);
}

void MyLocation::Cards(const Slider& slider) {
    if (slider.Value() <= kFullAbove) return;
    Hero::Data& hero = Hero::data;
    if (hero.rubles < kCardsStake) {
        Say(kCardsRefused);
        return;
    }
    // The stake is taken before the draw and not given back, so a win nets 350: with 150 rubles
    // the hero ends at 500 after a win and at 0 after a loss.
    hero.rubles -= kCardsStake;
    SoundManager::PlaySound("Кости");
    // Draws from 0 to 19 win, about one in five.
    if (Matan::Rnd(0, 100) < kCardsWinChance) {
        hero.rubles += kCardsWin;
        Say(kCardsWon);
    } else {
        Say(kCardsLost);
    }
}

void MyLocation::OnEnable() {
    const Location* here = Hero::data.currentLocation.get();
    // The cover is also shown when the hero has no current location.
    ShowCover(close, !(here && here->livingLocation));
}

void MyLocation::OnFixedTick() {
    if (!locationName) return;
    Location* here = Hero::data.currentLocation.get();
    // The label is written when the location object changes or while its text is empty, so a label
    // that was cleared is filled again even if the hero has not moved.
    if (named_ == here && !locationName->text.empty()) return;
    named_ = here;
    locationName->SetText(here ? here->names : "");
}
