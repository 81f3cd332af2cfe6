/*
 * Tests the journal's radio: what the dial tunes in, how the radio mutes the game's music, and how
 * its charge is spent and renewed. The dial's value decides the station, but the panel acts on it
 * during a tick, so most cases go through Tune, which sets the dial and runs one. The charge lives
 * in Hero::data.radioEnergy and drops by one per exploration turn while the radio is on. At zero
 * the radio switches off, and fresh batteries are needed to make the dial usable again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio_source.h"
#include "sound/sound_manager.h"
#include "tests/explore/explore_fixture.h"

namespace {

// The journal's radio panel, opened by its button.
class RadioTest : public ExploreFixture {
protected:
    RadioTest() {
        // The loops are added before the panel is first opened, because that is when the
        // broadcasts start.
        for (const char* loop : {"Вятское", "Союз", "РосПустошь", "Помехи"})
            AddSound("Radio", loop);
        ToggleRadio();
    }

    // One click flips the panel, so two calls in a row close and reopen it.
    void ToggleRadio() {
        scene().Find<Button>("Journal/Explore/RadioButton")->Click();
        Ticks(1);
    }
    Slider& dial() { return *radio().slider; }
    void Tune(float value) {
        dial().SetValue(value);
        Ticks(1);
    }
    // Names of the audible sources run together. The sources keep playing at volume 0 when not
    // tuned in, so volume is what tells them apart, and a match with one name also proves the
    // others silent.
    std::string Heard() {
        std::string heard;
        for (const char* source : {"Radio0", "Radio1", "Radio2", "Stray"}) {
            if (radio().Find<AudioSource>(source)->Volume() > 0) heard += source;
        }
        return heard;
    }
    void GiveBatteries(int count) {
        for (int i = 0; i < count; ++i)
            inventory().AddItem(*ItemTemplates::Current().Find("Батарейки"));
    }
    // Counts one battery per cell. An item whose destruction is pending still counts here, so a
    // tick must pass after a battery is used.
    int Batteries() {
        int count = 0;
        for (const auto& cell : inventory().inventory) {
            ItemMain* item = cell->Item();
            if (item && item->nameRus == "Батарейки") ++count;
        }
        return count;
    }
};

TEST_F(RadioTest, TheDialTunesStationsStaticAndOff) {
    struct Case {
        float dial;
        const char* name;
        const char* number;
        const char* heard;
        bool waves;
        bool stray;
        bool musicMuted;
    };
    // Below 95 the radio is off. From there on the dial gives static, except at 97, 102 and 104,
    // where a station answers with its own number, such as 97.4. Static mutes the music as a
    // station does. The closing 90 checks that the radio also goes off after having been on.
    const Case cases[] = {
        {94, "Off", "0.0", "", false, false, false},
        {95, "------------", "95.", "Stray", false, true, true},
        {96, "------------", "96.", "Stray", false, true, true},
        {97, "Radio Vyatskoe", "97.4", "Radio0", true, false, true},
        {102, "Radio Union", "102.1", "Radio1", true, false, true},
        {104, "RosPustosh", "104.1", "Radio2", true, false, true},
        {108, "------------", "108.", "Stray", false, true, true},
        {90, "Off", "0.0", "", false, false, false},
    };
    for (const Case& tuned : cases) {
        Tune(tuned.dial);
        EXPECT_EQ(radio().waveName->text, tuned.name) << tuned.dial;
        EXPECT_EQ(radio().waveNum->text, tuned.number) << tuned.dial;
        EXPECT_EQ(Heard(), tuned.heard) << tuned.dial;
        EXPECT_EQ(radio().waves->ActiveSelf(), tuned.waves) << tuned.dial;
        EXPECT_EQ(radio().wavesStray->ActiveSelf(), tuned.stray) << tuned.dial;
        EXPECT_EQ(SoundManager::muteMusic, tuned.musicMuted) << tuned.dial;
    }
    // The hero starts with a charge of 90, and turning the dial uses none of it.
    EXPECT_EQ(radio().energy->text, "90%");
}

TEST_F(RadioTest, EveryTickTheMusicFollowsTheRadio) {
    Tune(102);
    // The mute is lifted from outside the radio, so the next tick has to put it back.
    SoundManager::MuteMusic(false);
    Ticks(1);
    EXPECT_TRUE(SoundManager::muteMusic) << "playing, the radio mutes the music again";
    Tune(93);
    // The reverse: with the radio off, a mute set elsewhere is lifted on the next tick.
    SoundManager::MuteMusic(true);
    Ticks(1);
    EXPECT_FALSE(SoundManager::muteMusic);
}

TEST_F(RadioTest, TheBroadcastsLoopFromTheFirstShowing) {
    Ticks(3);
    for (const char* source : {"Radio0", "Radio1", "Radio2", "Stray"}) {
        const AudioSource& voice = *radio().Find<AudioSource>(source);
        EXPECT_TRUE(voice.IsPlaying()) << source;
        EXPECT_TRUE(voice.Loop()) << source;
        EXPECT_EQ(voice.Volume(), 0) << source << " stays silent until tuned in";
    }
}

TEST_F(RadioTest, AnExplorationTurnUsesACharge) {
    Hero::Data& hero = Hero::data;
    Tune(93);
    Turn();
    EXPECT_EQ(hero.radioEnergy, 90) << "off, the radio uses nothing";

    Tune(97);
    // One unit left, so a single turn takes the charge from 1 to 0 and triggers the warning.
    hero.radioEnergy = 1;
    // Popups from the turn before are cleared so that the first one found belongs to the next
    // turn.
    CloseAllPopups();
    Turn();
    EXPECT_EQ(hero.radioEnergy, 0);
    EXPECT_EQ(PopupTitles().front(), "Радио разряжено");
    EXPECT_EQ(PopupTexts().front(), "В моем радио сели батарейки. Нужно их заменить.");
    EXPECT_EQ(radio().waveName->text, "Off");
    EXPECT_EQ(Heard(), "");
    EXPECT_FALSE(SoundManager::muteMusic);
    EXPECT_EQ(dial().Value(), 92) << "the next tick holds the dial at 92";
    // With no charge, a new dial value lasts until the tick, which pulls it back to 92.
    Tune(104);
    EXPECT_EQ(dial().Value(), 92);
    CloseAllPopups();

    hero.language = "ENG";
    hero.radioEnergy = 1;
    radio().slider->SetValue(97);
    // Called directly, so the English texts are checked without playing another turn.
    radio().UseEnergy();
    EXPECT_EQ(PopupTitles().back(), "Low charge");
    EXPECT_EQ(PopupTexts().back(), "The batteries in the radio are low.");
}

// With the panel closed nothing holds the dial at 92, so the dial still says "on" after the
// battery died: the flat radio is off all the same and says so only once.
TEST_F(RadioTest, AFlatRadioLeftTunedBehindTheClosedPanelIsToldOfOnce) {
    Hero::Data& hero = Hero::data;
    Tune(97);
    ToggleRadio();
    ASSERT_FALSE(radio().ActiveSelf());
    hero.radioEnergy = 1;
    CloseAllPopups();
    for (int turn = 1; turn <= 3; ++turn) {
        // Restores the hero's needs and gear between turns but leaves radioEnergy alone.
        Refresh();
        Turn();
        EXPECT_EQ(hero.radioEnergy, 0) << "turn " << turn;
    }
    // The popups stay open through the three turns, so a second warning would still be in the list
    // and raise the count to 2.
    int lowCharge = 0;
    for (const std::string& title : PopupTitles())
        lowCharge += title == "Радио разряжено";
    EXPECT_EQ(lowCharge, 1);
    EXPECT_EQ(Heard(), "");
    EXPECT_FALSE(SoundManager::muteMusic);
}

TEST_F(RadioTest, AFlatRadioRefusesEachTimeThePanelOpens) {
    Hero::data.radioEnergy = 0;
    for (int opening = 1; opening <= 2; ++opening) {
        // The constructor opened the panel while there was charge. The refusal comes at opening,
        // so the panel is closed and opened again.
        ToggleRadio();
        ToggleRadio();
        // Earlier popups are left open, so the total grows by one with each opening.
        EXPECT_EQ(PopupTitles().size(), static_cast<size_t>(opening));
        EXPECT_EQ(PopupTitles().back(), "Ошибка");
        EXPECT_EQ(PopupTexts().back(), "Нужно вставить новые батарейки.");
        EXPECT_FALSE(dial().interactable);
    }
    EXPECT_FALSE(scene().Find<Button>("Journal/Radio/Set/Tuning/Up")->interactable)
        << "the dial's buttons cannot turn it either";

    Hero::data.radioEnergy = 50;
    ToggleRadio();
    ToggleRadio();
    EXPECT_FALSE(dial().interactable) << "charge left never makes the dial interactable";
}

TEST_F(RadioTest, BatteriesRechargeToFullAndAreUsedUpEvenAtFull) {
    Hero::Data& hero = Hero::data;
    radio().ChangeBatteries();
    EXPECT_EQ(PopupTitles().back(), "Ошибка");
    EXPECT_EQ(PopupTexts().back(), "В моем инвентаре нет батареек.");
    CloseAllPopups();

    // Two batteries: one for the empty radio, one for the change at full charge further down.
    GiveBatteries(2);
    hero.radioEnergy = 0;
    // Reopened at zero charge so that the dial is locked, which lets the later check show that new
    // batteries unlock it.
    ToggleRadio();
    ToggleRadio();
    EXPECT_FALSE(dial().interactable);
    CloseAllPopups();
    scene().Find<Button>("Journal/Radio/Set/Tuning/Batteries")->Click();
    Ticks(1);
    EXPECT_EQ(hero.radioEnergy, 100);
    EXPECT_TRUE(dial().interactable);
    EXPECT_EQ(Batteries(), 1);
    EXPECT_EQ(PopupTitles().back(), "Успешно");
    EXPECT_EQ(PopupTexts().back(), "Я вставил новые батарейки в радио.");
    EXPECT_EQ(radio().waveName->text, "Off") << "recharged, the radio is off until turned";

    hero.language = "ENG";
    radio().ChangeBatteries();
    Ticks(1);
    EXPECT_EQ(hero.radioEnergy, 100);
    EXPECT_EQ(Batteries(), 0) << "a battery is used up even at full charge";
    EXPECT_EQ(PopupTitles().back(), "Success");
    EXPECT_EQ(PopupTexts().back(), "I inserted new batteries in the radio.");
}

TEST_F(RadioTest, TheTurnButtonsStepTheDialWithinItsRange) {
    Button& up = *scene().Find<Button>("Journal/Radio/Set/Tuning/Up");
    Button& down = *scene().Find<Button>("Journal/Radio/Set/Tuning/Down");
    // Five steps of one take the dial from its resting 92 to 97.
    for (int step = 0; step < 5; ++step)
        up.Click();
    Ticks(1);
    EXPECT_EQ(dial().Value(), 97);
    EXPECT_EQ(radio().waveName->text, "Radio Vyatskoe");
    // At the top of the range the button that would pass it is disabled, while the other still
    // steps back by one.
    Tune(dial().maxValue);
    EXPECT_FALSE(up.interactable);
    EXPECT_TRUE(down.interactable);
    down.Click();
    EXPECT_EQ(dial().Value(), dial().maxValue - 1);
}

}  // namespace
