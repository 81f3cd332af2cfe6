#include "screens/periphery_strip.h"

#include <string>

#include "engine/scene.h"
#include "engine/store/store.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/popup_canvas.h"
#include "hero/hero_data.h"
#include "ui/language_component.h"
#include "ui/periphery.h"

namespace {
constexpr int kStars = 5;
// Above the plain popups, whose orders run from -50 to 50.
constexpr int kAbovePopups = 60;

// A star not chosen shows as an empty one, so the row reads as five stars to pick from.
class EmptyStar : public Label {
    ASHEN_NODE(EmptyStar, "label")
public:
    Ref<Node> lit;

    using Label::Label;
    // Polls the lit star's own active flag every tick, so whoever toggles the lit label need not
    // know about this one. The text goes blank while the lit star shows, leaving one visible glyph
    // per button; with no lit star set it stays blank too.
    void OnFixedTick() override {
        bool empty = lit && !lit->ActiveSelf();
        SetText(empty ? "<color=grey>☆</color>" : "");
    }
};

// While progress is not being kept (a second copy on the same folder, a store in memory, a
// disk that refuses the writes), the strip says so all the time, not only in a popup.
class UnkeptNotice : public Label {
    ASHEN_NODE(UnkeptNotice, "label")
public:
    using Label::Label;
    void OnStart() override { OnFixedTick(); }
    // A steady tick costs two questions to the store: the text is made only on a change.
    void OnFixedTick() override {
        const Store& store = Store::Current();
        int kept = store.Lasting() && !store.Failing() ? 1 : 0;
        if (kept == shownKept_) return;
        shownKept_ = kept;
        SetText(kept ? "" : Hero::data.Text(kRus, kEng));
    }

private:
    int shownKept_ = -1;  // none shown yet
    static constexpr const char* kRus = "<color=yellow>Игра не сохраняется</color>";
    static constexpr const char* kEng = "<color=yellow>Progress is not kept</color>";
};

Button& AddButton(Node& parent, const char* name, const char* rus, const char* eng) {
    auto& button = parent.Add<Button>(name);
    AddTranslatedLabel(button, "Label", rus, eng);
    return button;
}

void AddRatePanel(Periphery& periphery) {
    auto& panel = periphery.Add<PopupCanvas>("RatePanel");
    panel.sortingOrder = kAbovePopups;
    AddTranslatedLabel(panel, "Title", "Оцените игру", "Rate the game");
    AddTranslatedLabel(panel, "Text", "Сколько звезд вы бы ей дали?",
                       "How many stars would you give it?");
    auto& stars = panel.Add<Row>("Stars");
    Ref<Periphery> self(periphery);
    for (int i = 1; i <= kStars; ++i) {
        auto& star = stars.Add<Button>("Star" + std::to_string(i));
        // The digit keys 1 to 5 press the matching star.
        star.keys = {std::to_string(i)};
        auto& empty = star.Add<EmptyStar>("Empty", "<color=grey>☆</color>");
        auto& shown = star.Add<Label>("Star", "<color=#ffd528>★</color>");
        shown.SetActive(false);
        empty.lit = shown;
        // Pushed in order while i starts at 1, so Star3 lands at index 2 of rateStars, yet its
        // listener passes 3 to Rate.
        periphery.rateStars.emplace_back(shown);
        star.AddListener([self, i] {
            if (self) self->Rate(i);
        });
    }
    auto& choices = panel.Add<Row>("Choices");
    Ref<Node> prompt(panel);
    // Picking a star neither sends nor closes anything by itself: Send calls RateApp and then
    // hides the prompt, while Close only hides it.
    AddButton(choices, "Send", "Отправить", "Send").AddListener([self, prompt] {
        if (self) self->RateApp();
        if (prompt) prompt->SetActive(false);
    });
    AddButton(choices, "Close", "Не сейчас", "Not now").AddListener([prompt] {
        if (prompt) prompt->SetActive(false);
    });
    panel.SetActive(false);
    periphery.ratePanel = panel;
}
}  // namespace

Periphery& AddPeripheryStrip(Scene& scene) {
    auto& periphery = scene.Add<Periphery>("Periphery");
    auto& strip = periphery.Add<Row>("Strip");
    strip.spacing = 2;
    periphery.currentTime = strip.Add<Label>("Clock", "");
    Ref<Periphery> self(periphery);
    auto& off = AddButton(strip, "SoundOff", "Выключить звук", "Sound off");
    off.AddListener([self] {
        if (self) self->AudioController(false);
    });
    auto& on = AddButton(strip, "SoundOn", "Включить звук", "Sound on");
    on.AddListener([self] {
        if (self) self->AudioController(true);
    });
    on.SetActive(false);
    periphery.OffAudioObj = off;
    periphery.OnAudioObj = on;
    strip.Add<UnkeptNotice>("Unkept", "");
    AddRatePanel(periphery);
    return periphery;
}
