/*
 * Drives the start, hero and main screens inside the test process, on the fixture's engine. A test
 * usually loads the first scene, clicks a button found by its path, runs a few ticks so that the
 * click takes effect, and then reads the active scene, the popups or the text reports. The current
 * store, the hero record and the settings live outside the scene and outlast a scene change, so
 * tests fill them before a load and look at them afterwards. The link test also starts real child
 * processes and has to wait for them in real time.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/inspect.h"
#include "engine/platform/open_url.h"
#include "engine/shown_changes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/label.h"
#include "screens/screens.h"
#include "tests/ui/game_fixture.h"
#include "ui/settings.h"

namespace {

using Strings = std::vector<std::string>;

// Whether this process has a child, running or finished and not yet waited for; none is reaped.
bool AnyChild() {
    siginfo_t info{};
    // With WNOHANG, waitid gives 0 both for a finished child and when there are children but none
    // has finished; with no child at all it fails. WNOWAIT leaves a finished child for the game's
    // own code to collect.
    return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

// Registers the screens but loads none, so a test calls Start or loads a scene itself before it
// uses the helpers, which read the active scene.
class ScreensTest : public GameFixture {
protected:
    ScreensTest() {
        // The start screen plays the first of these, so they are added before a test can load it.
        AddSounds({"Загрузка", "Сообщение"});
        RegisterScreens(engine);
    }
    // The tick gives the new scene a frame before a test looks at it. A second call within a test
    // loads the start screen afresh, while the store and the hero record stay.
    void Start() {
        engine.LoadSceneNow(kFirstScene);
        Ticks(1);
    }
    Scene& scene() { return *engine.ActiveScene(); }
    Button& ButtonAt(const std::string& path) {
        // Looked up anew on each call, so a path follows the active scene; it must name a button
        // that exists there.
        auto* button = scene().Find<Button>(path);
        EXPECT_NE(button, nullptr) << path;
        return *button;
    }
    std::string LabelText(const std::string& path) {
        auto* label = scene().Find<Label>(path);
        // A missing label gives a text with its path, so a comparison fails with the cause in view
        // and cannot pass as an empty label.
        return label ? label->text : "<no label " + path + ">";
    }
};

TEST_F(ScreensTest, StartScreenPlaysItsSoundAndAsksInRussian) {
    Start();
    EXPECT_EQ(scene().name, "StartScene");
    // The whole list is compared, so a second sound would fail the test too.
    EXPECT_EQ(Played(), (Strings{"Загрузка"}));
    // Each language button is written in its own language; the prompt and the link carry both
    // until one is chosen.
    EXPECT_EQ(LabelText("Languages/Russian/Label"), "Русский");
    EXPECT_EQ(LabelText("Languages/English/Label"), "English");
    EXPECT_EQ(LabelText("Prompt"), "Выберите язык / Choose the language");
    EXPECT_EQ(LabelText("Link/Label"), "Страница игры / Game page");
    EXPECT_TRUE(Popups().empty());
}

TEST_F(ScreensTest, LanguageChoiceLeadsByTheStoredHero) {
    // The button decides the language and the stored hero decides the screen; the four rounds
    // cross the two.
    struct Case {
        const char* button;
        bool stored;
        const char* language;
        const char* screen;
    };
    for (const Case& c : {Case{"Languages/English", false, "ENG", "HeroScene"},
                          Case{"Languages/Russian", false, "RUS", "HeroScene"},
                          Case{"Languages/English", true, "ENG", "MainScene"},
                          Case{"Languages/Russian", true, "RUS", "MainScene"}}) {
        // The store carries over from round to round, so the key is written or removed explicitly.
        if (c.stored) {
            Store::Current().SetString("Hero", WriteJson(Hero::Data{}));
        } else {
            Store::Current().DeleteKey("Hero");
        }
        // Put back to RUS, or the ENG of the first round would still be set when the second one
        // clicks Russian.
        Hero::data.language = "RUS";
        Start();
        ButtonAt(c.button).Click();
        Ticks(1);
        EXPECT_EQ(Hero::data.language, c.language) << c.button;
        EXPECT_EQ(scene().name, c.screen) << c.button << (c.stored ? " with a hero" : "");
    }
}

TEST_F(ScreensTest, NewHeroScreenFollowsTheChosenLanguageAndLeadsBack) {
    Start();
    ButtonAt("Languages/English").Click();
    Ticks(2);
    ASSERT_EQ(scene().name, "HeroScene");
    EXPECT_EQ(LabelText("Title"), "New hero");
    ButtonAt("Choices/Back").Click();
    Ticks(2);
    EXPECT_EQ(scene().name, "StartScene");
    // The same prompt had both languages on the first visit; after the choice it is in English
    // alone.
    EXPECT_EQ(LabelText("Prompt"), "Choose the language");
}

TEST_F(ScreensTest, NewHeroScreenMarksTheChosenPortraitAndProfession) {
    Start();
    ButtonAt("Languages/English").Click();
    Ticks(2);
    ASSERT_EQ(scene().name, "HeroScene");
    // Marked as an open tab is: its plain backing half transparent.
    auto marked = [&](const std::string& button) {
        auto* backing = scene().Find<Image>(button + "/Back");
        EXPECT_NE(backing, nullptr) << button;
        // A missing backing counts as unmarked, after the expectation above has reported it.
        return backing && backing->color.a < 1;
    };
    // These two are chosen from the moment the screen opens, before any click.
    EXPECT_TRUE(marked("PortraitRow/Portraits/Portrait0"));
    EXPECT_TRUE(marked("Professions/Loader"));
    // Each portrait has its number as its key, the one the player types.
    Button& fourth = ButtonAt("PortraitRow/Portraits/Portrait3");
    // Paths and skins count from 0 and keys from 1: Portrait3 answers to "4" and sets the skin
    // "Герой3".
    EXPECT_EQ(fourth.keys, Strings{"4"});
    fourth.Click();
    ButtonAt("Professions/Veteran").Click();
    Ticks(1);
    EXPECT_EQ(Hero::data.player_skin, "Герой3");
    // Just one of the six may be marked, so this also shows that Portrait0 lost its mark.
    for (int i = 0; i < 6; ++i) {
        std::string portrait = "PortraitRow/Portraits/Portrait" + std::to_string(i);
        EXPECT_EQ(marked(portrait), i == 3) << portrait;
    }
    EXPECT_FALSE(marked("Professions/Loader"));
    EXPECT_TRUE(marked("Professions/Veteran"));
}

// The name takes letters of both alphabets, digits, spaces and - ' ’ . only; Begin needs a name.
TEST_F(ScreensTest, TheNameFieldTakesOnlyANamesCharactersAndBeginNeedsOne) {
    Start();
    ButtonAt("Languages/English").Click();
    Ticks(2);
    auto* field = scene().Find<InputField>("NameRow/Name");
    ASSERT_NE(field, nullptr);
    struct Case {
        const char* typed;
        const char* kept;
    };
    // Other characters are dropped one by one and the rest closes up: "Zoë\tĲ<b>" loses ë, the
    // tab, Ĳ and both angle brackets, which leaves "Zob". The emoji takes several bytes and goes
    // as a whole, without harm to the ё after it.
    for (Case c : {Case{"Vera Q!@#-_.", "Vera Q-."}, Case{"Тимофей Ёжиков", "Тимофей Ёжиков"},
                   Case{"O’Neil d'Arc 2", "O’Neil d'Arc 2"}, Case{"Zoë\tĲ<b>", "Zob"},
                   Case{"ДЖЕК🙂ёлка", "ДЖЕКёлка"}}) {
        field->SetText(c.typed);
        EXPECT_EQ(field->text, c.kept) << c.typed;
    }
    // A space is an allowed character, so a name of spaces alone has to be refused by Begin, not
    // by the field.
    for (const char* blank : {"", "   "}) {
        field->SetText(blank);
        ButtonAt("Choices/Begin").Click();
        Ticks(2);
        ASSERT_EQ(scene().name, "HeroScene") << "refused: '" << blank << "'";
        ASSERT_EQ(Popups().size(), 1u);
        EXPECT_EQ(Popups()[0]->nameText->text, "A name is needed");
        // Closed here so that the single popup counted in the next round is that round's own.
        Popups()[0]->CloseMessage();
        Ticks(1);
    }
    // The refused attempts must not have stored a hero.
    EXPECT_FALSE(Store::Current().HasKey("Hero"));
    // Begin cuts the outer spaces, so the hero is called "Vera".
    field->SetText("  Vera  ");
    ButtonAt("Choices/Begin").Click();
    Ticks(2);
    EXPECT_EQ(scene().name, "MainScene");
    EXPECT_EQ(Hero::data.player_name, "Vera");
}

TEST_F(ScreensTest, UnreadableSaveIsToldOnce) {
    Store::Current().notice = "The saved game could not be read; it was kept as x.bad";
    Start();
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups()[0]->descText->text,
              "The saved game could not be read; it was kept as x.bad");
    // Showing the notice empties it, which is why the second start has nothing to tell.
    EXPECT_TRUE(Store::Current().notice.empty());
    Start();
    EXPECT_TRUE(Popups().empty());
}

TEST_F(ScreensTest, MainScreenWiresTheRecordAndShowsDefeatOfAStoredDeadHero) {
    Hero::data.health = 0;
    engine.LoadSceneNow("MainScene");
    // The record refers to nodes of the scene, so loading has to point it at the ones just built.
    EXPECT_TRUE(Hero::data.messager.GetNode() == scene().Find("Messager"));
    EXPECT_TRUE(Hero::data.loseTab.GetNode() == scene().Find("LoseTab"));
    EXPECT_NE(scene().FindTagged("MainCamera"), nullptr);
    // Loading alone leaves the panel hidden; it is the first tick that finds health at 0 and shows
    // it.
    EXPECT_FALSE(scene().Find("LoseTab")->ActiveSelf());
    Ticks(1);
    EXPECT_TRUE(scene().Find("LoseTab")->ActiveSelf());

    Hero::data.health = 70;
    Store::Current().DeleteKey("Hero");  // the defeat was stored; this hero is not
    engine.LoadSceneNow("MainScene");
    Ticks(1);
    EXPECT_FALSE(scene().Find("LoseTab")->ActiveSelf());
    EXPECT_NE(LabelText("Vitals").find("70/100"), std::string::npos) << LabelText("Vitals");
}

TEST_F(ScreensTest, HeroReportIsTheStoredRecordOnceAHeroExists) {
    Hero::data.rubles = 123;
    // The record in memory already has 123 rubles, but the report goes by the stored key.
    EXPECT_EQ(Inspect::Report("hero"), "null") << "no hero is stored yet";
    Store::Current().SetString("Hero", WriteJson(Hero::data));
    EXPECT_EQ(Inspect::Report("hero"), WriteJson(Hero::data));
    EXPECT_NE(Inspect::Report("hero")->find("\"rubles\":123"), std::string::npos);
}

TEST_F(ScreensTest, LanguageReportFollowsTheChosenLanguage) {
    Start();
    ButtonAt("Languages/English").Click();
    Ticks(1);
    // A report is JSON text, so a string comes with its quotes.
    EXPECT_EQ(Inspect::Report("language"), "\"ENG\"");
}

TEST_F(ScreensTest, TapToActIsKeptInTheSaveAndOfferedOnTheStartAndHeroScreens) {
    Store& store = Store::Current();
    Start();
    EXPECT_EQ(LabelText("TapToAct/Label"), "Касанием / Tap to act: выкл / off");
    EXPECT_EQ(Inspect::Report("tapToAct"), "false");
    ButtonAt("TapToAct").Click();
    Ticks(1);
    // The fallback of -1 tells a missing key apart from a stored 0 or 1.
    EXPECT_EQ(store.GetInt("tapToAct", -1), 1);
    EXPECT_EQ(Inspect::Report("tapToAct"), "true");
    EXPECT_EQ(LabelText("TapToAct/Label"), "Касанием / Tap to act: вкл / on");

    // Read back by a later start, and switched off again with the hero's panel.
    store.SetString("Hero", WriteJson(Hero::Data{}));
    // A hero is stored by now, so the language button leads to MainScene and its hero panel, not
    // to HeroScene.
    Start();
    ButtonAt("Languages/English").Click();
    Ticks(2);
    ASSERT_EQ(scene().name, "MainScene");
    ButtonAt("Tabs/HeroTab").Click();
    Ticks(1);
    EXPECT_EQ(LabelText("HeroPanel/TapToAct/Label"), "Tap to act: on");
    ButtonAt("HeroPanel/TapToAct").Click();
    Ticks(1);
    EXPECT_EQ(store.GetInt("tapToAct", -1), 0);
    EXPECT_EQ(Inspect::Report("tapToAct"), "false");
    EXPECT_EQ(LabelText("HeroPanel/TapToAct/Label"), "Tap to act: off");
}

TEST_F(ScreensTest, ATapToActValueThatIsNeitherOnNorOffIsToldAndPutBackToOff) {
    // Two numbers outside 0 and 1, and one value of the wrong type.
    for (StoreValue stored : {StoreValue{7}, StoreValue{-1}, StoreValue{std::string("on")}}) {
        Store::SetCurrent(std::make_unique<MemoryStore>());  // each told as in a run of its own
        Store& store = Store::Current();
        // The type held by the variant picks the setter, so "on" really is stored as a string.
        if (const int* number = std::get_if<int>(&stored))
            store.SetInt("tapToAct", *number);
        else
            store.SetString("tapToAct", std::get<std::string>(stored));
        Start();
        EXPECT_EQ(Inspect::Report("tapToAct"), "false");
        // The bad entry is replaced by the integer 0. A -1 left in place, or a missing key, would
        // read as -1 below.
        EXPECT_FALSE(store.HoldsString("tapToAct"));
        EXPECT_EQ(store.GetInt("tapToAct", -1), 0);
        ASSERT_EQ(store.unreadable.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so the entry has
        // to begin with its key.
        EXPECT_EQ(store.unreadable[0].rfind("tapToAct: ", 0), 0u) << store.unreadable[0];
    }
}

TEST_F(ScreensTest, LinkOpensTheGamePage) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("ashen-link-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path record = dir / "url.txt";
    fs::path opener = dir / "opener";
    // The script writes its first argument to a side file and then renames it, so url.txt appears
    // only with its full content and the wait below can go by its existence.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << record.string() << ".tmp'\nmv '"
                          << record.string() << ".tmp' '" << record.string() << "'\n";
    // The script is started by its path, so it needs the execute permission.
    fs::permissions(opener, fs::perms::owner_all);
    SetUrlOpener(opener.string());
    // The apostrophe shows that the address reaches the opener whole, as one argument, whatever
    // quotes it holds.
    Settings::Current().storePage = "https://example.com/a-mod's-page";

    Start();
    ButtonAt("Link").Click();
    // Waits at most about 5 seconds: 500 rounds of 10 ms.
    for (int i = 0; i < 500 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::string opened((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(opened, "https://example.com/a-mod's-page");
    EXPECT_EQ(scene().name, "StartScene");
    // The opener is waited for: once it is done, no child of the game lingers.
    for (int i = 0; i < 200 && AnyChild(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Ticks(15);
    }
    EXPECT_TRUE(Popups().empty()) << "an opener that worked shows nothing";

    // An opener that starts but fails (no browser behind it): the address to copy.
    SetUrlOpener("false");
    // The command false does nothing but exit with an error, so the failure is known only after it
    // has run, some ticks after the click.
    ButtonAt("Link").Click();
    for (int i = 0; i < 200 && Popups().empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Ticks(15);
    }
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups()[0]->descText->text,
              "Откройте её в браузере: https://example.com/a-mod's-page");
    EXPECT_FALSE(AnyChild()) << "the failed opener was waited for";

    // Replaces the failing opener before the test ends.
    SetUrlOpener("xdg-open");
    fs::remove_all(dir);
}

}  // namespace
