/*
 * Checks that audio sources turn changes of their state into the right calls on an audio backend.
 * The fixture installs a NullAudioBackend, which records calls as AudioEvent values, and tests
 * compare that record with an expected list. TakeEvents empties the record as it returns it, so a
 * call whose result is ignored just discards the events of the set-up. Expected events name voices
 * by number, which works because each test starts with a new backend whose first voice is 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/audio.h"
#include "engine/audio_source.h"
#include "engine/engine.h"

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the global
// namespace beside AudioEvent; inside the unnamed namespace below it would not be found, and a
// failed comparison would print far less readable values.
void PrintTo(const AudioEvent& event, std::ostream* out) {
    *out << event.what << '#' << event.voice << " clip=" << event.clip << " value=" << event.value
         << " flag=" << event.flag << " channel=" << event.channel;
}

namespace {

// Leaves clip, value, flag and channel at AudioEvent's defaults; the other builders start from
// this one and fill in a single field each.
AudioEvent Ev(const char* what, int voice) {
    AudioEvent event;
    event.what = what;
    event.voice = voice;
    return event;
}
AudioEvent Clip(int voice, std::string path) {
    AudioEvent event = Ev("clip", voice);
    event.clip = std::move(path);
    return event;
}
AudioEvent Value(const char* what, int voice, float value) {
    AudioEvent event = Ev(what, voice);
    event.value = value;
    return event;
}
AudioEvent Flag(const char* what, int voice, bool flag) {
    AudioEvent event = Ev(what, voice);
    event.flag = flag;
    return event;
}
AudioEvent Channel(int voice, std::string channel) {
    AudioEvent event = Ev("channel", voice);
    event.channel = std::move(channel);
    return event;
}

class AudioTest : public testing::Test {
protected:
    // SetCurrent takes ownership, and the raw pointer kept here only observes: it is valid until
    // TearDown installs another backend. The engine is a member, so it already exists when this
    // runs.
    void SetUp() override {
        auto owned = std::make_unique<NullAudioBackend>();
        backend = owned.get();
        AudioBackend::SetCurrent(std::move(owned));
    }
    // The listener volume is static and would carry over into the next test, so it goes back to 1.
    // The engine member is destroyed only after this, which is why a fresh backend is left in
    // place instead of none.
    void TearDown() override {
        AudioSource::SetListenerVolume(1);
        AudioBackend::SetCurrent(std::make_unique<NullAudioBackend>());
    }
    NullAudioBackend* backend = nullptr;
    // Has to be declared before engine, which receives it in its initializer; members are
    // constructed in declaration order.
    VirtualClock clock;
    Engine engine{clock};
    AudioClip coins{"GameSounds/Sounds/Монетки", "Монетки", {}};
    AudioClip theme{"GameSounds/Music/Тема", "Тема", {}};
};

TEST_F(AudioTest, NullBackendRecordsEveryCall) {
    int voice = backend->OpenVoice();
    backend->SetClip(voice, &coins);
    backend->SetVolume(voice, 0.5f);
    backend->SetMute(voice, true);
    backend->SetLoop(voice, true);
    backend->SetChannel(voice, "Music");
    backend->Play(voice);
    backend->SetClip(voice, nullptr);
    backend->Stop(voice);
    backend->CloseVoice(voice);
    backend->SetListenerVolume(0.25f);
    // Clearing the clip is recorded as a clip event with an empty path, and the listener volume,
    // which belongs to no voice, is recorded under voice 0.
    EXPECT_EQ(backend->TakeEvents(),
              (std::vector<AudioEvent>{Ev("open", voice), Clip(voice, coins.path),
                                       Value("volume", voice, 0.5f), Flag("mute", voice, true),
                                       Flag("loop", voice, true), Channel(voice, "Music"),
                                       Ev("play", voice), Clip(voice, ""), Ev("stop", voice),
                                       Ev("close", voice), Value("listener", 0, 0.25f)}));
    EXPECT_TRUE(backend->events.empty());
    EXPECT_EQ(backend->listenerVolume, 0.25f);
    EXPECT_NE(backend->OpenVoice(), voice);  // voices are never reused
}

TEST_F(AudioTest, NullBackendKeepsABoundedRecordWhenNobodyReadsIt) {
    int voice = backend->OpenVoice();
    // Three times the limit, so the record has to shed old events while the loop is still running.
    const size_t calls = NullAudioBackend::kMaxEvents * 3;
    for (size_t i = 0; i < calls; ++i)
        backend->SetVolume(voice, static_cast<float>(i));
    EXPECT_LE(backend->events.size(), NullAudioBackend::kMaxEvents);
    // The extra one is the OpenVoice call. Kept and dropped events add up to every call made, so
    // nothing is lost uncounted.
    EXPECT_EQ(backend->events.size() + backend->dropped, calls + 1);
    // The last value written must survive, which shows that old events are dropped and not new
    // ones.
    EXPECT_EQ(backend->events.back(), Value("volume", voice, static_cast<float>(calls - 1)));
}

TEST_F(AudioTest, SourceOpensItsVoiceWhenCreatedWithWhatWasSetBefore) {
    auto made = std::make_unique<AudioSource>("music");
    made->SetClip(&theme);
    made->SetVolume(0.4f);
    made->SetLoop(true);
    made->SetChannel("Music");
    made->Play();
    EXPECT_TRUE(backend->events.empty());  // not in a scene yet: nothing to play on

    engine.ActiveScene()->AddChild(std::move(made));
    // The voice is opened first, then given its state, and played last, so playback starts with
    // the clip, volume, loop and channel already set. Mute was left alone and is not sent.
    EXPECT_EQ(backend->TakeEvents(),
              (std::vector<AudioEvent>{Ev("open", 1), Clip(1, theme.path), Value("volume", 1, 0.4f),
                                       Flag("loop", 1, true), Channel(1, "Music"), Ev("play", 1)}));
}

TEST_F(AudioTest, SourcePassesOnRealChangesOnly) {
    AudioSource& source = engine.ActiveScene()->Add<AudioSource>("sound");
    backend->TakeEvents();
    struct Case {
        const char* name;
        std::function<void(AudioSource&)> change;
        std::vector<AudioEvent> expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The cases share one source and run in order, so each expected list depends on the state left
    // by the ones before. After 0.5, setting 3 is clamped to 1 and sent, then -1 is clamped to 0
    // and sent, and NaN leaves that 0 alone. A case moved or inserted can change what counts as a
    // change further down.
    std::vector<Case> cases = {
        {"clip", [&](AudioSource& s) { s.SetClip(&coins); }, {Clip(1, coins.path)}},
        {"volume", [](AudioSource& s) { s.SetVolume(0.5f); }, {Value("volume", 1, 0.5f)}},
        {"same volume", [](AudioSource& s) { s.SetVolume(0.5f); }, {}},
        {"volume above 1", [](AudioSource& s) { s.SetVolume(3); }, {Value("volume", 1, 1)}},
        {"volume below 0", [](AudioSource& s) { s.SetVolume(-1); }, {Value("volume", 1, 0)}},
        {"volume NaN", [nan](AudioSource& s) { s.SetVolume(nan); }, {}},  // stays 0
        {"mute", [](AudioSource& s) { s.SetMute(true); }, {Flag("mute", 1, true)}},
        {"same mute", [](AudioSource& s) { s.SetMute(true); }, {}},
        {"loop", [](AudioSource& s) { s.SetLoop(true); }, {Flag("loop", 1, true)}},
        {"channel", [](AudioSource& s) { s.SetChannel("Sounds"); }, {Channel(1, "Sounds")}},
        {"same channel", [](AudioSource& s) { s.SetChannel("Sounds"); }, {}},
        {"play", [](AudioSource& s) { s.Play(); }, {Ev("play", 1)}},
        {"play again restarts", [](AudioSource& s) { s.Play(); }, {Ev("play", 1)}},
        {"stop", [](AudioSource& s) { s.Stop(); }, {Ev("stop", 1)}},
        {"stop when stopped", [](AudioSource& s) { s.Stop(); }, {}},
        {"clear clip", [](AudioSource& s) { s.SetClip(nullptr); }, {Clip(1, "")}},
    };
    for (const auto& c : cases) {
        c.change(source);
        EXPECT_EQ(backend->TakeEvents(), c.expected) << c.name;
    }
    EXPECT_EQ(source.Volume(), 0);
    EXPECT_TRUE(source.Mute());
    EXPECT_EQ(source.Channel(), "Sounds");
    EXPECT_FALSE(source.Clip());
}

TEST_F(AudioTest, DestroyedSourceStopsAndClosesItsVoice) {
    AudioSource& source = engine.ActiveScene()->Add<AudioSource>("sound");
    source.SetClip(&coins);
    source.Play();
    backend->TakeEvents();
    Destroy(&source);
    engine.RunFrame();
    // A source destroyed while playing stops its voice before closing it; closing alone would not
    // match.
    EXPECT_EQ(backend->TakeEvents(), (std::vector<AudioEvent>{Ev("stop", 1), Ev("close", 1)}));
}

TEST_F(AudioTest, CopyOfASourceHasItsOwnVoiceAndIsNotPlaying) {
    AudioSource& source = engine.ActiveScene()->Add<AudioSource>("sound");
    source.SetClip(&coins);
    source.SetVolume(0.7f);
    source.Play();
    backend->TakeEvents();

    AudioSource& copy = Instantiate(source);
    // The copy gets the next voice, 2, and its clip and volume are sent again for it. There is no
    // play event although the original is playing, and the loop, mute and channel, never changed
    // here, are not sent.
    EXPECT_EQ(backend->TakeEvents(), (std::vector<AudioEvent>{Ev("open", 2), Clip(2, coins.path),
                                                              Value("volume", 2, 0.7f)}));
    EXPECT_FALSE(copy.IsPlaying());
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioTest, ListenerVolumeIsClampedAndPassedOn) {
    struct Case {
        float set, kept;
    };
    // 2 is kept as 1 and -1 as 0. The getter and the backend have to agree on the clamped value,
    // not on the one passed in.
    for (const auto& c : std::vector<Case>{{0.3f, 0.3f}, {2, 1}, {-1, 0}, {1, 1}}) {
        AudioSource::SetListenerVolume(c.set);
        EXPECT_EQ(AudioSource::ListenerVolume(), c.kept) << c.set;
        EXPECT_EQ(backend->listenerVolume, c.kept) << c.set;
    }
}

}  // namespace
