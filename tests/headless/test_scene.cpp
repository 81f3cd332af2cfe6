/*
 * Builds the two scenes the headless tests drive and turns automation sessions into parsed JSON.
 * The constructor installs a fresh store, audio backend and engine, registers both scenes and
 * loads TestScene at once; Send then runs command lines through RunHeadless on that engine and
 * clock. Widget handlers leave their traces in the static log and the current store, where a test
 * can read them directly or through Snapshot. That state is reached through static members, so two
 * fixtures alive together would overwrite each other's.
 */
#include "test_scene.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/audio_source.h"
#include "engine/store/memory_store.h"
#include "engine/store/store.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/popup_canvas.h"
#include "engine/widgets/slider.h"
#include "frontends/headless/headless.h"

SceneLog HeadlessFixture::log;

namespace {

// The hold-to-act rule in small: grows the slider each tick while held, empties it when not.
class HoldToAct : public Node {
    ASHEN_NODE(HoldToAct, "hold-to-act")
public:
    using Node::Node;
    Ref<Slider> slider;
    bool touch = false;
    float speed = 10;
    void OnFixedTick() override {
        // Press and release only flip the flag; the value moves here. Held from 0 at speed 10, the
        // slider reaches 100 on the tenth tick, and a release empties it on the next one.
        if (slider) slider->SetValue(touch ? slider->Value() + speed : 0);
    }
};

// Rewrites its label when it starts, as a translated label does.
class StartText : public Node {
    ASHEN_NODE(StartText, "start-text")
public:
    using Node::Node;
    // The cast is unchecked, so this node has to sit directly under a Label.
    void OnStart() override { static_cast<Label*>(Parent())->text = "Next, started"; }
};

Button& AddButton(Node& parent, const std::string& name, const std::string& caption) {
    Button& button = parent.Add<Button>(name);
    button.Add<Label>("Label", caption);
    return button;
}

// Two popups from one OpenTwo click get -50 and -49. The constructor sets this back, so the
// numbers don't depend on earlier tests.
int nextSortingOrder = -50;

// Texts and handlers go on the new instance, so the template stays blank for the next popup. It is
// activated last, with its order, texts and handlers already in place.
void OpenPopup(const PopupCanvas& popupTemplate) {
    auto& popup = static_cast<PopupCanvas&>(InstantiateNode(popupTemplate));
    popup.sortingOrder = nextSortingOrder++;
    popup.Find<Label>("Title")->text = "Находка";
    popup.Find<Label>("Text")->text = "Found <color=lime>a knife</color>";
    popup.Find<Button>("Ok")->AddListener([] { ++HeadlessFixture::log.okClicks; });
    // Captures this instance, so with two popups open each Close button removes its own. Ok only
    // counts and leaves the popup open.
    popup.Find<Button>("Close")->AddListener([&popup] { Destroy(&popup); });
    popup.SetActive(true);
}

void BuildTestScene(Scene& scene) {
    Node& panel = scene.Add<Column>("Panel");
    panel.tag = "Controls";
    panel.Add<Label>("Greeting", "<color=red>Hi</color> there");

    Button& go = AddButton(panel, "Go", "Go <color=lime>now</color>");
    go.AddListener([] {
        ++HeadlessFixture::log.goClicks;
        Store::Current().SetInt("clicks", HeadlessFixture::log.goClicks);
    });
    // Presses are counted apart from clicks, so a press that doesn't become a click can be told
    // from one that does.
    go.onPress.push_back([] { ++HeadlessFixture::log.goPresses; });
    AddButton(panel, "Disabled", "Nope").interactable = false;
    AddButton(panel, "Leave", "Leave").AddListener([] { Engine::Get().LoadScene("NextScene"); });

    auto& slider = panel.Add<Slider>("Explore");
    slider.maxValue = 100;
    auto& hold = scene.Add<HoldToAct>("Controller");
    hold.slider = Ref<Slider>(slider);
    slider.onPress.push_back([&hold] { hold.touch = true; });
    slider.onRelease.push_back([&hold] { hold.touch = false; });
    slider.onValueChanged.push_back([](float value) {
        // With steps of 10, a value of 90 does nothing and 100 fires.
        if (value > 99) ++HeadlessFixture::log.actionsFired;
    });

    // Filling this one leaves the screen, slider and all, while the finger is still down.
    auto& travel = panel.Add<Slider>("Travel");
    travel.maxValue = 100;
    auto& travelHold = scene.Add<HoldToAct>("TravelController");
    travelHold.slider = Ref<Slider>(travel);
    // There is no release handler: once pressed, this slider keeps filling until the scene
    // changes, even if the finger lifts.
    travel.onPress.push_back([&travelHold] { travelHold.touch = true; });
    travel.onValueChanged.push_back([](float value) {
        if (value > 99) Engine::Get().LoadScene("NextScene");
    });

    auto& name = panel.Add<InputField>("Name");
    name.characterLimit = 8;
    name.onEndEdit.push_back(
        [](const std::string& text) { HeadlessFixture::log.edits.push_back(text); });

    Node& hidden = scene.Add<Node>("Hidden");
    AddButton(hidden, "Secret", "Secret");
    hidden.SetActive(false);

    Node& templates = scene.Add<Node>("Templates");
    auto& popupTemplate = templates.Add<PopupCanvas>("Message");
    popupTemplate.Add<Label>("Title", "");
    popupTemplate.Add<Label>("Text", "");
    popupTemplate.Add<Label>("Quality", "");
    AddButton(popupTemplate, "Ok", "OK");
    AddButton(popupTemplate, "Close", "X");
    templates.SetActive(false);
    // Two at once, as two messages sent in one tick: the player can't reach Open under one.
    AddButton(panel, "OpenTwo", "Open").AddListener([&popupTemplate] {
        OpenPopup(popupTemplate);
        OpenPopup(popupTemplate);
    });

    auto& voice = scene.Add<AudioSource>("Voice");
    auto& tune = scene.Add<AudioSource>("Tune");
    AddButton(panel, "Sound", "Sound").AddListener([&voice, &tune] {
        AudioClip click{"GameSounds/Sounds/Кнопка0", "Кнопка0", {}};
        AudioClip music{"GameSounds/Music/Фоновая", "Фоновая", {}};
        voice.SetClip(&click);
        voice.Play();
        tune.SetClip(&music);
        tune.SetLoop(true);
        tune.Play();
    });
}

}  // namespace

HeadlessFixture::HeadlessFixture() {
    log = SceneLog{};
    nextSortingOrder = -50;
    // The store and the backend go in before the scene loads, so whatever it builds or runs finds
    // this test's own.
    Store::SetCurrent(std::make_unique<MemoryStore>());
    auto backend = std::make_unique<NullAudioBackend>();
    // The pointer is taken before ownership moves to AudioBackend. It is good only until the next
    // SetCurrent, which the destructor makes.
    audio = backend.get();
    AudioBackend::SetCurrent(std::move(backend));
    engine = std::make_unique<Engine>(clock);
    engine->RegisterScene("TestScene", BuildTestScene);
    engine->RegisterScene("NextScene", [](Scene& scene) {
        scene.Add<Label>("Hello", "Next").Add<StartText>("Translate");
    });
    engine->LoadSceneNow("TestScene");
}

HeadlessFixture::~HeadlessFixture() {
    // The engine goes first, while the store and backend its nodes may use still exist. Fresh ones
    // then replace them, so nothing stored or played reaches the next test.
    engine.reset();
    AudioBackend::SetCurrent(std::make_unique<NullAudioBackend>());
    Store::SetCurrent(std::make_unique<MemoryStore>());
}

std::vector<nlohmann::json> HeadlessFixture::Send(const std::string& lines) {
    std::istringstream in(lines);
    std::ostringstream out;
    // EXPECT, because ASSERT can't be used in a function that returns a value. After a failed run,
    // the answers already written are still parsed.
    EXPECT_EQ(RunHeadless(*engine, clock, in, out), 0);
    std::vector<nlohmann::json> answers;
    std::istringstream written(out.str());
    for (std::string line; std::getline(written, line);)
        answers.push_back(nlohmann::json::parse(line));
    return answers;
}

nlohmann::json HeadlessFixture::SendOne(const std::string& line) {
    std::vector<nlohmann::json> answers = Send(line + "\n");
    EXPECT_EQ(answers.size(), 1u) << line;
    // Without this check, front() on an empty vector would be undefined; the test has already
    // failed by then and gets a null value.
    return answers.empty() ? nlohmann::json() : answers.front();
}

nlohmann::json HeadlessFixture::Snapshot() {
    nlohmann::json store = nlohmann::json::object();
    for (const StoreEntry& entry : Store::Current().All())
        std::visit([&](const auto& value) { store[entry.key] = value; }, entry.value);
    std::vector<nlohmann::json> screen = Send("{\"op\":\"screen\",\"hidden\":true}\n");
    return {{"ticks", engine->TickCount()},
            {"frames", engine->FrameCount()},
            {"store", store},
            {"log", {log.goClicks, log.goPresses, log.okClicks, log.actionsFired, log.edits}},
            {"screen", screen.at(0)}};
}
