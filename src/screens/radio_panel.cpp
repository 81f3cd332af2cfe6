/*
 * Assembles the radio: readouts, a tuning dial with step buttons, the battery button and four
 * audio sources that start at volume zero. The dial's slider is the shared state: the step buttons
 * change its value, DialTurner reads it to enable or disable them, and Radio holds a reference to
 * it. The panel stays inactive once built, and the journal gets a reference to it.
 */
#include "screens/radio_panel.h"

#include <string>
#include <vector>

#include "engine/audio_source.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/slider.h"
#include "hero/hero_data.h"
#include "journal/event_journal.h"
#include "journal/radio.h"
#include "journal/radio_broadcast.h"
#include "ui/language_component.h"

namespace {
// The band, in whole steps: off below 95, stations at 97, 102 and 104.
constexpr float kDialLow = 90;
constexpr float kDialHigh = 108;

// The ◄ and ► buttons turn the dial a step and can do so only when the dial itself could
// be turned.
class DialTurner : public Node {
    ASHEN_NODE(DialTurner, "dial-turner")
public:
    Ref<Slider> dial;
    Ref<Button> down;
    Ref<Button> up;

    DialTurner() : Node("Turner") {}
    // Checked every tick because both the value and the dial's interactable flag can change from
    // outside. At 90 only ► can be pressed, at 108 only ◄, and neither while the dial itself is
    // locked.
    void OnFixedTick() override {
        if (!dial) return;
        if (down) down->SetInteractable(dial->interactable && dial->Value() > dial->minValue);
        if (up) up->SetInteractable(dial->interactable && dial->Value() < dial->maxValue);
    }
};

// A step of the dial, when it can be turned.
Button& AddTurnButton(Node& row, const char* buttonName, const char* face,
                      std::vector<std::string> keys, const Ref<Radio>& radio, float step) {
    auto& button = row.Add<Button>(buttonName);
    button.Add<Label>("Label", face);
    button.keys = std::move(keys);
    button.AddListener([radio, step] {
        // Fetched at press time because the Down button is created before radio.slider is
        // assigned. The flag is tested again here since DialTurner updates the buttons only on
        // ticks, and the dial may have been locked since the last one.
        Slider* dial = radio ? radio->slider.get() : nullptr;
        if (dial && dial->interactable) dial->SetValue(dial->Value() + step);
    });
    return button;
}

// Adds a muted source whose RadioBroadcast names its clip by path under GameSounds/Radio/. The
// volume has to be raised elsewhere before it is heard.
Ref<AudioSource> AddSource(Radio& radio, const char* sourceName, const char* clip) {
    auto& source = radio.Add<AudioSource>(sourceName);
    source.SetVolume(0);
    source.Add<RadioBroadcast>().clip = std::string("GameSounds/Radio/") + clip;
    return source;
}
}  // namespace

Radio& AddRadioPanel(EventJournal& journal) {
    const Hero::Data& hero = Hero::data;
    auto& radio = journal.Add<Radio>("Radio");
    auto& set = radio.Add<Column>("Set");
    set.framed = true;
    set.title = hero.Text("Радио", "Radio");

    auto& status = set.Add<Row>("Status");
    status.spacing = 2;
    auto& charge = status.Add<Row>("Charge");
    AddTranslatedLabel(charge, "Caption", "Заряд", "Charge");
    radio.energy = charge.Add<Label>("Energy", "");
    radio.waveName = status.Add<Label>("WaveName", "Off");
    radio.waveNum = status.Add<Label>("WaveNum", "0.0");
    auto& waves = status.Add<Label>("Waves", "<color=lime>((( ♪ )))</color>");
    waves.SetActive(false);
    radio.waves = waves;
    auto& stray = status.Add<Label>("WavesStray", "<color=grey>~∿~∿~</color>");
    stray.SetActive(false);
    radio.wavesStray = stray;

    auto& tuning = set.Add<Row>("Tuning");
    // Hangs under the radio, not the tuning row, so the row holds only visible controls. Its three
    // references are filled in as the buttons and dial are made, and it tolerates any still unset.
    auto& turner = radio.Add<DialTurner>();
    turner.down = AddTurnButton(tuning, "Down", "◄", {",", "б", "Б"}, radio, -1);
    auto& dial = tuning.Add<Slider>("Dial");
    // The range is set before the value, so the starting position is applied against the band and
    // not the slider's default limits.
    dial.minValue = kDialLow;
    dial.maxValue = kDialHigh;
    dial.SetValue(Radio::kFlatDial);
    radio.slider = dial;
    turner.dial = dial;
    // Rows keep the order of adding, so ► must come after the dial to stand on its right.
    turner.up = AddTurnButton(tuning, "Up", "►", {".", "ю", "Ю"}, radio, 1);
    auto& batteries = tuning.Add<Button>("Batteries");
    AddTranslatedLabel(batteries, "Label", "Вставить батарейки", "Insert batteries");
    Ref<Radio> target(radio);
    batteries.AddListener([target] {
        if (target) target->ChangeBatteries();
    });

    radio.radio0 = AddSource(radio, "Radio0", "Вятское");
    radio.radio1 = AddSource(radio, "Radio1", "Союз");
    radio.radio2 = AddSource(radio, "Radio2", "РосПустошь");
    radio.stray = AddSource(radio, "Stray", "Помехи");
    // Hidden last, once all the parts and references are in place.
    radio.SetActive(false);
    journal.radio = radio;
    return radio;
}
