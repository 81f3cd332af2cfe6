/*
 * Turns the dial and the battery charge into sound, pictures and label text. The tuning step does
 * the work: it rounds and stores the dial, then either calls OffRadio or raises one source's
 * volume and names the station. Charge reaches it through Hero::data.radioEnergy, which UseEnergy
 * drains and ChangeBatteries refills; at zero the step pulls the dial below kOnFrom, so the off
 * branch follows. The shown and stored members hold the last values handled, so a steady dial on
 * the band rewrites neither its labels nor the store.
 */
#include "journal/radio.h"

#include <cmath>
#include <string_view>

#include "engine/audio_source.h"
#include "engine/store/store.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "hero/hero_data.h"
#include "inventory/inventory.h"
#include "sound/sound_manager.h"
#include "ui/messager.h"

namespace {
constexpr const char* kBatteries = "Батарейки";

struct Station {
    float dial;
    const char* name;
    const char* frequency;
    // A pointer to member, so that one constant table serves whichever Radio runs the step.
    Ref<AudioSource> Radio::*source;
};
// The dial is compared exactly: it moves in whole steps.
const Station kStations[] = {
    {97, "Radio Vyatskoe", "97.4", &Radio::radio0},
    {102, "Radio Union", "102.1", &Radio::radio1},
    {104, "RosPustosh", "104.1", &Radio::radio2},
};

// Null stands for static: 102 finds Radio Union, while 103 matches no row.
const Station* StationAt(float dial) {
    for (const Station& station : kStations) {
        if (station.dial == dial) return &station;
    }
    return nullptr;
}

void Show(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

void Put(const Ref<Label>& label, std::string_view text) {
    if (label) label->SetText(text);
}

// A whole value without decimals.
std::string DialText(float dial) {
    // 103 gives "103"; 97.5 is first written "97.500000" and then loses its trailing zeros.
    if (dial == std::floor(dial)) return std::to_string(static_cast<long>(dial));
    std::string text = std::to_string(dial);
    text.erase(text.find_last_not_of('0') + 1);
    return text;
}

// Picks the title and the text in the player's language; without a messager the message is
// dropped.
void Tell(const std::string& rusTitle, const std::string& engTitle, const std::string& rusText,
          const std::string& engText) {
    const Hero::Data& hero = Hero::data;
    if (hero.messager)
        hero.messager->SendStandartMessage(hero.Text(rusTitle, engTitle),
                                           hero.Text(rusText, engText));
}
}  // namespace

void Radio::OnEnable() {
    CheckBattery();
}

void Radio::OnFixedTick() {
    int charge = Hero::data.radioEnergy;
    if (energy && shownEnergy_ != charge) {
        energy->SetText(std::to_string(charge) + "%");
        shownEnergy_ = charge;
    }
    if (!slider) return;
    // 92 lies below kOnFrom, so a flat radio takes the off branch further down in this same step.
    if (charge <= 0) slider->SetValue(kFlatDial);
    // The dial moves in whole steps, however it was set.
    if (float set = slider->Value(); set != std::round(set)) slider->SetValue(std::round(set));
    float dial = slider->Value();
    // Compared after the flat and rounding corrections, so the store receives the corrected dial
    // and only when it has changed.
    if (dial != storedDial_) {
        Store::Current().SetInt(kStoredKey, static_cast<int>(dial));
        storedDial_ = dial;
    }
    if (dial < kOnFrom) {
        OffRadio();
        return;
    }
    const Station* station = StationAt(dial);
    Hear(station ? this->*station->source : stray);
    Show(waves, station != nullptr);
    Show(wavesStray, station == nullptr);
    SoundManager::MuteMusic(true);
    // Volumes, pictures and the music's mute are set again on every step; only the label text
    // below is skipped for a steady dial.
    if (dial == shownDial_) return;
    shownDial_ = dial;
    if (station) {
        Put(waveName, station->name);
        Put(waveNum, station->frequency);
    } else {
        Put(waveName, "------------");
        Put(waveNum, DialText(dial) + ".");
    }
}

// Leaves the given source at full volume and the others at zero. An empty ref matches none of the
// sources that are set, which is how OffRadio silences them all.
void Radio::Hear(const Ref<AudioSource>& heard) {
    for (const Ref<AudioSource>* source : {&radio0, &radio1, &radio2, &stray}) {
        if (*source) (*source)->SetVolume(source->get() == heard.get() ? 1.0f : 0.0f);
    }
}

void Radio::OffRadio() {
    Hear({});
    Show(waves, false);
    Show(wavesStray, false);
    Put(waveName, "Off");
    Put(waveNum, "0.0");
    // No dial on the band equals -1, so the next step at 95 or above writes the labels again over
    // "Off".
    shownDial_ = -1;
    SoundManager::MuteMusic(false);
}

void Radio::LoadDial() {
    Store& store = Store::Current();
    if (!store.HasKey(kStoredKey) || !slider) return;
    const int stored = store.GetInt(kStoredKey, static_cast<int>(kFlatDial));
    // A value that is refused leaves the dial where it stands and is reported to the store.
    if (store.HoldsString(kStoredKey) || stored < slider->minValue || stored > slider->maxValue) {
        store.NoteUnreadable(kStoredKey, "out of range");
        return;
    }
    slider->SetValue(static_cast<float>(stored));
    // Set before the step below, so that a tuning just read is not written straight back.
    storedDial_ = slider->Value();
    // Heard at once, not only once the panel is shown again.
    OnFixedTick();
}

void Radio::CheckBattery() {
    if (Hero::data.radioEnergy > 0) return;
    Tell("Ошибка", "Error", "Нужно вставить новые батарейки.", "Need to insert new batteries.");
    // The dial stays locked until ChangeBatteries unlocks it.
    if (slider) slider->SetInteractable(false);
}

void Radio::UseEnergy() {
    if (!slider || slider->Value() < kOnFrom) return;
    Hero::Data& hero = Hero::data;
    // A flat radio is off even where the dial was left up: with the panel closed no tick
    // holds it at 92, and each turn would tell of the dead batteries again.
    if (hero.radioEnergy <= 0) return;
    hero.radioEnergy -= 1;
    // A charge of 2 drops to 1 and ends here in silence; 1 drops to 0 and goes on to the message
    // and the switch-off.
    if (hero.radioEnergy > 0) return;
    hero.radioEnergy = 0;
    Tell("Радио разряжено", "Low charge", "В моем радио сели батарейки. Нужно их заменить.",
         "The batteries in the radio are low.");
    OffRadio();
}

void Radio::ChangeBatteries() {
    Inventory* inventory = Hero::data.inventory.get();
    if (!inventory || !inventory->FindItem(kBatteries)) {
        Tell("Ошибка", "Error", "В моем инвентаре нет батареек.",
             "There are no batteries in my inventory.");
        return;
    }
    inventory->DeleteItem(kBatteries);
    // Set, not added: with 40 percent left the new batteries still give 100, not 140.
    Hero::data.radioEnergy = 100;
    if (slider) slider->SetInteractable(true);
    Tell("Успешно", "Success", "Я вставил новые батарейки в радио.",
         "I inserted new batteries in the radio.");
}
