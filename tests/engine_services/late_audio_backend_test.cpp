/*
 * Checks an audio backend that is usable while its device is still being opened. SlowDevice
 * supplies an opener that blocks until the test sets a promise, so calls made before that are sure
 * to precede the device. WaitSettled then polls until the opening has ended, and the events
 * recorded by the null device show what was passed on.
 */
#include "engine/audio/late_audio_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

// A device whose opening waits until the test lets it finish.
struct SlowDevice {
    // Can be set once: true lets the opening succeed, false makes it fail. It must stay above
    // finished, whose initializer uses it.
    std::promise<bool> finish;
    std::shared_future<bool> finished = finish.get_future().share();
    // Not owned; the backend receives the device. Stays null when the opening fails.
    NullAudioBackend* opened = nullptr;

    // The opener captures this, so the SlowDevice must outlive the backend. The tests declare it
    // first for that reason.
    LateAudioBackend::Open Opener() {
        return [this](std::string& why) -> std::unique_ptr<AudioBackend> {
            if (!finished.get()) {
                why = "no sound card";
                return nullptr;
            }
            auto device = std::make_unique<NullAudioBackend>();
            opened = device.get();
            return device;
        };
    }
};

void WaitSettled(LateAudioBackend& late) {
    // At least 5000 sleeps of a millisecond, so an opening that never ends fails the test and does
    // not hang it.
    for (int waited = 0; !late.Settled() && waited < 5000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(late.Settled());
}

TEST(LateAudioBackendTest, VoicesMadeWhileTheDeviceOpensMoveToItAsTheyStand) {
    SlowDevice slow;
    int taken = 0;
    LateAudioBackend late(
        slow.Opener(), [&](AudioBackend&) { ++taken; }, nullptr);
    AudioClip clip{"Sounds/Кнопка0", "Кнопка0", "Кнопка0.ogg", 0.2};
    int music = late.OpenVoice();
    late.SetClip(music, &clip);
    late.SetLoop(music, true);
    late.SetVolume(music, 0.5f);
    late.Play(music);
    int gone = late.OpenVoice();
    late.CloseVoice(gone);
    // Played and then stopped before the device exists: it must be opened there but not started.
    // Together with the music that makes two opens and one play.
    int stopped = late.OpenVoice();
    late.SetClip(stopped, &clip);
    late.Play(stopped);
    late.Stop(stopped);
    late.SetListenerVolume(0);
    EXPECT_FALSE(late.Prepare(clip)) << "nothing plays before the device is there";
    EXPECT_EQ(taken, 0);

    slow.finish.set_value(true);
    WaitSettled(late);
    ASSERT_NE(slow.opened, nullptr);
    EXPECT_EQ(taken, 1);
    EXPECT_TRUE(late.Prepare(clip));
    std::vector<AudioEvent> events = slow.opened->TakeEvents();
    auto count = [&](const std::string& what) {
        return std::count_if(events.begin(), events.end(),
                             [&](const AudioEvent& event) { return event.what == what; });
    };
    EXPECT_EQ(count("open"), 2) << "the closed voice never reaches the device";
    EXPECT_EQ(count("play"), 1) << "only the voice still playing starts";
    EXPECT_EQ(slow.opened->listenerVolume, 0);
    bool loudMusic = std::any_of(events.begin(), events.end(), [](const AudioEvent& event) {
        return event.what == "volume" && event.value == 0.5f;
    });
    EXPECT_TRUE(loudMusic);

    // From now on every call goes straight through.
    late.Play(stopped);
    events = slow.opened->TakeEvents();
    // The earlier TakeEvents emptied the list, so the single event belongs to the Play just made.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].what, "play");
}

TEST(LateAudioBackendTest, WithNoDeviceTheGameIsSilentAndToldWhyOnce) {
    SlowDevice slow;
    std::vector<std::string> told;
    LateAudioBackend late(slow.Opener(), nullptr,
                          [&](const std::string& why) { told.push_back(why); });
    int voice = late.OpenVoice();
    slow.finish.set_value(false);
    WaitSettled(late);
    late.Play(voice);
    // While the device was opening the answer was false; once it has failed it is true, so a
    // caller waiting for true can go on.
    EXPECT_TRUE(late.Prepare(AudioClip{})) << "a load must not wait for ever";
    EXPECT_EQ(told, std::vector<std::string>{"no sound card"});
}

}  // namespace
