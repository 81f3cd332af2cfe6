/*
 * Turns sound files into whole clips in memory, on a worker thread or on the caller's. Take puts a
 * name in the queue, Work decodes it and stores the result in done_, and a later Take moves it
 * out. One mutex guards the queue, the names asked for, the results and the stop flag.
 */
#include "engine/audio/alsa/clip_decoder.h"

#include "engine/audio/alsa/clip_stream.h"

ClipDecoder::ClipDecoder() : worker_([this] { Work(); }) {}

ClipDecoder::~ClipDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_one();
    worker_.join();
}

bool ClipDecoder::Take(const std::string& file, std::shared_ptr<const DecodedClip>& clip) {
    std::lock_guard lock(mutex_);
    if (auto found = done_.find(file); found != done_.end()) {
        clip = std::move(found->second);
        done_.erase(found);
        return true;
    }
    // A name stays in asked_ after its clip is taken, so the caller must keep the clip: asking
    // again does not decode it again.
    if (asked_.insert(file).second) {
        queue_.push_back(file);
        wake_.notify_one();
    }
    return false;
}

std::shared_ptr<const DecodedClip> ClipDecoder::DecodeNow(const std::filesystem::path& file) {
    ClipStream stream;
    if (!stream.Open(file)) return nullptr;
    auto clip = std::make_shared<DecodedClip>();
    clip->rate = stream.rate;
    clip->channels = stream.channels;
    constexpr int kPiece = 4096;
    while (true) {
        size_t had = clip->samples.size();
        // Grows by a full piece, then trims to what was read: in stereo, 8192 samples are added,
        // and a read of 1000 frames keeps 2000.
        clip->samples.resize(had + static_cast<size_t>(kPiece * stream.channels));
        int got = stream.Read(clip->samples.data() + had, kPiece);
        clip->samples.resize(had + static_cast<size_t>(got * stream.channels));
        if (got == 0) break;
    }
    clip->samples.shrink_to_fit();
    if (clip->samples.empty()) return nullptr;
    return clip;
}

void ClipDecoder::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) break;
        std::string file = std::move(queue_.front());
        queue_.pop_front();
        // Decoding runs unlocked, so Take never waits for it.
        lock.unlock();
        std::shared_ptr<const DecodedClip> clip = DecodeNow(file);
        lock.lock();
        done_[file] = std::move(clip);
    }
}
