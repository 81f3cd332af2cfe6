#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/alsa/clip_decoder.h"
#include "engine/audio/alsa/clip_stream.h"
#include "engine/audio/audio.h"

struct AlsaLibrary;
typedef struct _snd_pcm snd_pcm_t;

// Plays voices through ALSA's default device, mixed by a thread of its own. A short sound is
// decoded whole once (on the decoder's thread, while the load waits for it frame by frame)
// and kept for the run; a long clip (music, a broadcast) is read from its file as it plays, so
// memory stays small however many tracks the run goes through. Ogg Vorbis and 16-bit WAV,
// mono or stereo, at any rate (the game's own are made at the device's).
class AlsaAudioBackend : public AudioBackend {
public:
    static constexpr int kRate = 22050;
    // Longer clips are streamed: the sounds played most (buttons, popups, finds) stay whole.
    static constexpr double kStreamedAbove = 1.5;  // seconds

    // The opened device, or null with why when there is none (no sound card, no server).
    static std::unique_ptr<AlsaAudioBackend> Open(std::string& why);
    ~AlsaAudioBackend() override;
    AlsaAudioBackend(const AlsaAudioBackend&) = delete;
    AlsaAudioBackend& operator=(const AlsaAudioBackend&) = delete;

    int OpenVoice() override;
    void SetClip(int voice, const AudioClip* clip) override;
    void SetVolume(int voice, float volume) override;
    void SetMute(int voice, bool mute) override;
    void SetLoop(int voice, bool loop) override;
    void SetChannel(int voice, const std::string& channel) override;
    void Play(int voice) override;
    void Stop(int voice) override;
    void CloseVoice(int voice) override;
    void SetListenerVolume(float volume) override;
    bool Prepare(const AudioClip& clip) override;

private:
    AlsaAudioBackend(const AlsaLibrary& alsa, snd_pcm_t* pcm);
    struct Voice {
        std::shared_ptr<const DecodedClip> decoded;
        std::unique_ptr<ClipStream> stream;
        std::vector<int16_t> piece;  // the stream's frames in hand
        const int16_t* data = nullptr;
        size_t frames = 0;  // in data
        int rate = 0;
        int channels = 0;
        double position = 0;  // the frame of data playing
        float volume = 1;
        bool mute = false;
        bool loop = false;
        bool playing = false;
    };
    void Output();
    // Adds frames of the voice into mix; false once it has ended.
    bool MixVoice(Voice& voice, float* mix, int frames);
    // Moves data on past its end: the stream's next piece, or the clip again when it loops.
    bool NextPiece(Voice& voice);
    std::shared_ptr<const DecodedClip> Cached(const AudioClip& clip);

    const AlsaLibrary& alsa_;
    snd_pcm_t* pcm_;
    std::mutex mutex_;  // the voices and the listener's volume, shared with the output
    std::map<int, Voice> voices_;
    float listenerVolume_ = 1;
    int lastVoice_ = 0;
    std::map<std::string, std::shared_ptr<const DecodedClip>> clips_;  // by file; null: unreadable
    ClipDecoder decoder_;
    std::atomic<bool> stopping_ = false;
    std::thread output_;  // last, so it starts once the rest is made
};
