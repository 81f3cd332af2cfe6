/*
 * Polls a clip request every frame from the start until the clip is loaded and decoded, then sets
 * it on the parent audio source and plays it.
 */
#include "journal/radio_broadcast.h"

#include <memory>

#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/audio_source.h"
#include "engine/engine.h"

void RadioBroadcast::OnStart() {
    auto* source = dynamic_cast<AudioSource*>(Parent());
    if (!source) return;
    std::shared_ptr<ClipRequest> request = Assets::RequestClip(clip);
    Ref<AudioSource> target(source);
    Engine::Get().EveryFrame(this, [request, target] {
        if (!request->Done()) return false;
        const AudioClip* found = request->Clip();
        // A failed load gives a null clip, which skips the decoding wait and the playback.
        if (found && !AudioBackend::Current().Prepare(*found)) return false;  // still decoding
        if (target && found) {
            target->SetClip(found);
            target->SetLoop(true);
            target->Play();
        }
        return true;
    });
}
