/*
 * Turns the audio backend's events into a list of plays. Collect applies them in order to the
 * settings kept for each voice, and a "play" copies those settings into played_. Take hands the
 * list out and empties it but keeps voices_, because a later play may rely on settings made
 * before.
 */
#include "frontends/headless/sound_recorder.h"

namespace headless {

namespace {

// Music lives under a "Music" folder of the sound assets, short sounds elsewhere.
bool IsMusic(const std::string& clip) {
    // The slashes make it a whole folder name: "Music/a" and "x/Music/a" match, "MyMusic/a" does
    // not.
    return clip.starts_with("Music/") || clip.find("/Music/") != std::string::npos;
}

std::string LastSegment(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void SoundRecorder::Collect() {
    if (!backend_) return;
    for (const AudioEvent& event : backend_->TakeEvents()) {
        // Skipped before the lookup below, which would create a voice for it.
        if (event.what == "listener") continue;
        if (event.what == "close") {
            voices_.erase(event.voice);
            continue;
        }
        Voice& voice = voices_[event.voice];
        if (event.what == "open") {
            // A voice number opened again starts from the defaults, not from its former settings.
            voice = Voice{};
        } else if (event.what == "clip") {
            voice.clip = event.clip;
        } else if (event.what == "volume") {
            voice.volume = event.value;
        } else if (event.what == "mute") {
            voice.mute = event.flag;
        } else if (event.what == "loop") {
            voice.loop = event.flag;
        } else if (event.what == "channel") {
            voice.channel = event.channel;
        } else if (event.what == "play") {
            played_.push_back({{"name", LastSegment(voice.clip)},
                               {"clip", voice.clip},
                               {"music", IsMusic(voice.clip)},
                               {"volume", FloatJson(voice.volume)},
                               {"mute", voice.mute},
                               {"loop", voice.loop},
                               {"channel", voice.channel}});
            // After 1003 plays the newest 1000 remain and dropped_ is 3.
            if (played_.size() > kKept) {
                played_.pop_front();
                ++dropped_;
            }
        }
    }
}

Json SoundRecorder::Take() {
    Json sounds = Json::array();
    Json music = Json::array();
    for (Json& entry : played_) {
        // The "music" member only sorts the entry into its list, so it is read and then removed.
        bool isMusic = entry["music"].get<bool>();
        entry.erase("music");
        (isMusic ? music : sounds).push_back(std::move(entry));
    }
    Json answer = {
        {"sounds", std::move(sounds)}, {"music", std::move(music)}, {"dropped", dropped_}};
    played_.clear();
    dropped_ = 0;
    return answer;
}

}  // namespace headless
