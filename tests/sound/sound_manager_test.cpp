/*
 * Asks the sound manager for clips by name, steps the game in 20 ms frames and looks at the voices
 * that result. A request becomes a voice only in a later frame, once its clip is ready; the voice
 * is a node under the manager named "Sound: " or "Music: " plus the clip. For music, current is
 * the newest track and last the one fading out beneath it. These, the volumes and the mutes are
 * static, so they are shared by the tests' direct calls and by SoundManagerComponent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/ui/game_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class SoundManagerTest : public GameFixture {
protected:
    SoundManagerTest() {
        AddSound("Sounds", "Кнопка1");
        AddSound("Music", "Фоновая");
        AddSound("Music", "ДляБоя");
        AddSound("Music", "Гимн");
    }
    SoundManager& manager() { return *SoundManager::_instance; }
    // Gives null when no voice has that name, which is how the tests see that one has not started
    // or has ended.
    AudioSource* Voice(const std::string& voiceName) {
        return manager().Find<AudioSource>(voiceName);
    }
    // Compares whole lines, so the prefix and the final punctuation count too.
    bool LogHas(const std::string& line) {
        const auto& recent = Log::Recent();
        return std::find(recent.begin(), recent.end(), line) != recent.end();
    }
};

TEST_F(SoundManagerTest, SoundPlaysOnAVoiceOfItsOwnAfterItsClipLoads) {
    SoundManager::PlaySound("Кнопка1");
    EXPECT_EQ(Voice("Sound: Кнопка1"), nullptr) << "loading never finishes at once";
    Ticks(1);
    AudioSource* voice = Voice("Sound: Кнопка1");
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_FALSE(voice->Loop());
    EXPECT_EQ(voice->Channel(), "Sounds");
    EXPECT_EQ(voice->Clip()->path, "GameSounds/Sounds/Кнопка1");
    EXPECT_EQ(Played(), (Strings{"Кнопка1"}));
}

TEST_F(SoundManagerTest, SoundVoiceEndsWithItsClip) {
    AddSound("Sounds", "Длинный", 0.5);
    AddSound("Sounds", "Без длины", 0);
    SoundManager::PlaySound("Длинный");
    SoundManager::PlaySound("Без длины");
    Ticks(1);
    ASSERT_NE(Voice("Sound: Длинный"), nullptr);
    // The half-second clip lasts 25 frames of 20 ms. It began in the tick above, so after 24 more
    // (480 ms) it is still there and the next one ends it.
    Ticks(24);
    EXPECT_NE(Voice("Sound: Длинный"), nullptr);
    Ticks(1);
    EXPECT_EQ(Voice("Sound: Длинный"), nullptr);
    Ticks(100);
    EXPECT_NE(Voice("Sound: Без длины"), nullptr) << "unknown length: kept with its screen";
}

TEST_F(SoundManagerTest, MissingOrUnnamedClipsOnlyLog) {
    SoundManager::PlayMusic("Фоновая", true);
    Ticks(1);
    Ref<AudioSource> playing = SoundManager::current;
    // Reading the list also empties it, so the check below sees only what the bad requests played.
    Played();

    SoundManager::PlaySound("");
    SoundManager::PlayMusic("", true);
    SoundManager::PlaySound("Нет такого");
    SoundManager::PlayMusic("Нет такой", true);
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(LogHas("SoundManager (SoundManager) :: Имя файла не указанно."));
    EXPECT_TRUE(LogHas("SoundManager (SoundManager) :: Файл не найден: Нет такого"));
    EXPECT_TRUE(LogHas("SoundManager (SoundManager) :: Файл не найден: Нет такой"));
    // A refused track leaves the music alone: the playing one stays current and is not moved to
    // last to fade out.
    EXPECT_TRUE(SoundManager::current == playing);
    EXPECT_FALSE(SoundManager::last);
}

// A backend that decodes ahead: a clip may play once its name is in ready.
class DecodingBackend : public NullAudioBackend {
public:
    // False means not yet, and the manager asks again in the next frame; asked keeps each of those
    // asks in order.
    bool Prepare(const AudioClip& clip) override {
        asked.push_back(clip.name);
        return ready.count(clip.name) != 0;
    }
    std::set<std::string> ready;
    Strings asked;
};

TEST_F(SoundManagerTest, ClipsWaitFrameByFrameUntilTheirDecoderIsDone) {
    auto backend = std::make_unique<DecodingBackend>();
    DecodingBackend& decoding = *backend;
    // Taken before the move, which leaves backend empty; the fixture's pointer must name the
    // backend now in use, as the old one is replaced.
    audio = backend.get();
    AudioBackend::SetCurrent(std::move(backend));

    SoundManager::PlayMusic("Фоновая", true);
    SoundManager::PlaySound("Кнопка1");
    SoundManager::PlaySound("Нет такого");
    Ticks(3);
    EXPECT_FALSE(SoundManager::current);
    EXPECT_EQ(Voice("Sound: Кнопка1"), nullptr);
    EXPECT_EQ(std::count(decoding.asked.begin(), decoding.asked.end(), "Фоновая"), 3)
        << "asked once a frame";
    EXPECT_TRUE(LogHas("SoundManager (SoundManager) :: Файл не найден: Нет такого"))
        << "a missing clip is not held up";

    // The sound was asked for after the track but is ready first. Each request waits for its own
    // clip, so a slow track does not hold up a button's click.
    decoding.ready.insert("Кнопка1");
    Ticks(1);
    EXPECT_NE(Voice("Sound: Кнопка1"), nullptr);
    EXPECT_FALSE(SoundManager::current) << "the track still decodes";
    decoding.ready.insert("Фоновая");
    Ticks(1);
    ASSERT_TRUE(SoundManager::current);
    EXPECT_FLOAT_EQ(SoundManager::current->Volume(), 1) << "the first track, at full volume";
}

// Follows a whole crossfade by its numbers: the old track falls by 6 % of its volume each frame
// and is removed once below 0.05, while the new one climbs towards the music volume.
TEST_F(SoundManagerTest, NewTrackFadesInWhileTheOldOneFadesOutAndGoes) {
    SoundManager::PlayMusic("Фоновая", true);
    Ticks(1);
    AudioSource* first = Voice("Music: Фоновая");
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->Volume(), 1);
    EXPECT_TRUE(first->Loop());
    EXPECT_EQ(first->Channel(), "Music");

    SoundManager::PlayMusic("ДляБоя", true);
    Ticks(1);
    AudioSource* second = Voice("Music: ДляБоя");
    ASSERT_NE(second, nullptr);
    // It starts silent, and the fader, after all else in the frame, moves it at once.
    EXPECT_FLOAT_EQ(second->Volume(), 0.06f);
    EXPECT_FLOAT_EQ(first->Volume(), 0.94f);
    EXPECT_TRUE(SoundManager::current == second);
    EXPECT_TRUE(SoundManager::last == first);

    // 20 ms frames at fade speed 3: each frame moves 6 % of the remaining way.
    float lastSeen = first->Volume();
    int frames = 0;
    // The cap of 200 frames ends the loop if the voice never goes. The volume is read before each
    // tick because the voice may be gone after it, and first with it.
    while (Voice("Music: Фоновая") && frames < 200) {
        lastSeen = first->Volume();
        EXPECT_GE(lastSeen, 0.05f);
        Ticks(1);
        ++frames;
    }
    EXPECT_LT(lastSeen * 0.94f, 0.05f);
    // The tick that brought the second track already made one step. 0.94^48 is about 0.051, still
    // heard, and 0.94^49 about 0.048, so the voice goes at the 49th step, the 48th of this loop.
    EXPECT_EQ(frames, 48);
    EXPECT_FALSE(SoundManager::last);
    EXPECT_GT(second->Volume(), 0.95f);
    Ticks(30);
    // Steps of 6 % alone would have reached only about 0.992 after these 79 frames, so the fade
    // has to finish on the target itself.
    EXPECT_FLOAT_EQ(second->Volume(), 1) << "it goes on to the full music volume";
}

// Covers a third track arriving while a fade is under way and two tracks asked for in the same
// frame. In both the last one asked for must end as current, at full volume, with nothing left in
// last.
TEST_F(SoundManagerTest, ATrackThatCutsInOnAFadeStillReachesTheFullVolume) {
    struct Case {
        const char* name;
        int framesBetween;  // between the second and the third track
    };
    const Case cases[] = {{"third while the second fades in", 5}, {"two in one frame", 0}};
    for (const Case& c : cases) {
        SoundManager::PlayMusic("Фоновая", true);
        Ticks(1);
        SoundManager::PlayMusic("ДляБоя", true);
        if (c.framesBetween > 0) Ticks(c.framesBetween);
        SoundManager::PlayMusic("Гимн", true);
        // Well over the 49 frames a fade-out takes, so whatever fades were started are over.
        Ticks(200);
        ASSERT_TRUE(SoundManager::current) << c.name;
        EXPECT_EQ(SoundManager::current->name, "Music: Гимн") << c.name;
        EXPECT_FALSE(SoundManager::last) << c.name;
        EXPECT_FLOAT_EQ(SoundManager::current->Volume(), 1) << c.name;
        // Both cases share one manager, so its voices are removed for the next case to begin with
        // a first track again. The tick lets the removal take effect.
        for (const auto& voice : manager().Children())
            Destroy(voice.get());
        Ticks(1);
    }
}

TEST_F(SoundManagerTest, MusicVolumeSetsTheTrackAtOnceAndHoldsDuringAFade) {
    SoundManager::MusicVolume(0.3f);
    SoundManager::PlayMusic("Фоновая", true);
    Ticks(1);
    EXPECT_FLOAT_EQ(SoundManager::current->Volume(), 0.3f) << "the first track starts at it";
    SoundManager::MusicVolume(0.5f);
    EXPECT_FLOAT_EQ(SoundManager::current->Volume(), 0.5f);

    SoundManager::PlayMusic("ДляБоя", true);
    // Three steps towards 0.5 bring the new track to about 0.085. Setting the volume, even to the
    // value it already has, must lift it to 0.5 at once.
    Ticks(3);
    SoundManager::MusicVolume(0.5f);
    EXPECT_FLOAT_EQ(SoundManager::current->Volume(), 0.5f);
    // The fader still runs in these frames and must not pull the track away from the volume just
    // set.
    Ticks(5);
    EXPECT_FLOAT_EQ(SoundManager::current->Volume(), 0.5f);
}

TEST_F(SoundManagerTest, ThirdTrackEndsTheOneStillFadingOut) {
    SoundManager::PlayMusic("Фоновая", true);
    Ticks(1);
    SoundManager::PlayMusic("ДляБоя", true);
    Ticks(1);
    SoundManager::PlayMusic("Гимн", true);
    Ticks(2);
    // Only one track can be fading out. The first had barely begun, and by fading alone would
    // still be above 0.8, so it was cut off to make room for the second.
    EXPECT_EQ(Voice("Music: Фоновая"), nullptr);
    EXPECT_TRUE(SoundManager::last == Voice("Music: ДляБоя"));
    EXPECT_TRUE(SoundManager::current == Voice("Music: Гимн"));
}

TEST_F(SoundManagerTest, MutesApplyToWhatStartsNextAndMusicMuteToTheTrack) {
    SoundManager::PlaySound("Кнопка1");
    Ticks(1);
    AudioSource* loud = Voice("Sound: Кнопка1");
    SoundManager::MuteSound(true);
    EXPECT_FALSE(loud->Mute());
    // Voices are found by name and both sounds would have the same one; the new name makes the
    // lookup below find the second.
    loud->name = "earlier";
    SoundManager::PlaySound("Кнопка1");
    Ticks(1);
    EXPECT_TRUE(Voice("Sound: Кнопка1")->Mute());

    SoundManager::PlayMusic("Фоновая", true);
    Ticks(1);
    SoundManager::MuteMusic(true);
    // Unlike the sound mute, which leaves a voice already playing as it was, the music mute
    // reaches the current track in both directions.
    EXPECT_TRUE(SoundManager::current->Mute());
    SoundManager::MuteMusic(false);
    EXPECT_FALSE(SoundManager::current->Mute());
}

TEST_F(SoundManagerTest, NewScreenResetsVolumesButKeepsMutes) {
    SoundManager::MusicVolume(0.3f);
    SoundManager::SoundVolume(0.2f);
    SoundManager::MuteMusic(true);
    SoundManager::PlayMusic("Фоновая", true);
    Ticks(1);

    // Loading a screen drops its voices and sets both volumes back to 1, while the mutes stay as
    // the player left them.
    engine.LoadSceneNow("Test");
    EXPECT_FALSE(SoundManager::current) << "voices go with their screen";
    EXPECT_EQ(SoundManager::musicVolume, 1);
    EXPECT_EQ(SoundManager::soundVolume, 1);
    EXPECT_TRUE(SoundManager::muteMusic);

    SoundManager::PlayMusic("ДляБоя", true);
    Ticks(1);
    AudioSource* track = Voice("Music: ДляБоя");
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->Mute());
    // With current empty after the load there is nothing to fade from, and the 0.3 set on the
    // earlier screen no longer applies.
    EXPECT_FLOAT_EQ(track->Volume(), 1) << "first track of a screen starts at full volume";
}

TEST_F(SoundManagerTest, ComponentForwardsToTheService) {
    SoundManagerComponent component;
    // The argument is the switch's on state, the reverse of the mute: false mutes and true brings
    // the sound back.
    component.ToggleMusicMuted(false);
    EXPECT_TRUE(SoundManager::muteMusic);
    component.ToggleMusicMuted(true);
    EXPECT_FALSE(SoundManager::muteMusic);
    component.ToggleSoundMuted(false);
    EXPECT_TRUE(SoundManager::muteSound);
    component.SoundVolume(0.4f);
    EXPECT_FLOAT_EQ(SoundManager::soundVolume, 0.4f);
    component.ToggleSoundMuted(true);

    component.PlayMusic("Фоновая");
    Ticks(1);
    ASSERT_TRUE(SoundManager::current);
    // The component's PlayMusic takes only a name and always asks for a looping track.
    EXPECT_TRUE(SoundManager::current->Loop());
    component.MusicVolume(0.7f);
    EXPECT_FLOAT_EQ(SoundManager::current->Volume(), 0.7f);
    component.PlaySound("Кнопка1");
    // An ASSERT because the next line uses the voice, which exists only if the sound was started.
    ASSERT_EQ(Played(), (Strings{"Фоновая", "Кнопка1"}));
    EXPECT_FLOAT_EQ(manager().Find<AudioSource>("Sound: Кнопка1")->Volume(), 0.4f);
}

TEST_F(SoundManagerTest, ScreenWithoutAManagerIgnoresRequests) {
    // An empty scene has no manager node. Requests made there are dropped without even a log line,
    // unlike a missing clip, which is logged.
    engine.RegisterScene("Silent", [](Scene&) {});
    engine.LoadSceneNow("Silent");
    SoundManager::PlaySound("Кнопка1");
    SoundManager::PlayMusic("Фоновая", true);
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(Log::Recent().empty());
}

}  // namespace
