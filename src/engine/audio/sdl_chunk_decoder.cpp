#include "engine/audio/sdl_chunk_decoder.h"

#include "engine/audio/sdl_library.h"

SdlChunkDecoder::SdlChunkDecoder(const SdlLibrary& sdl) : sdl_(sdl), worker_([this] { Work(); }) {}

SdlChunkDecoder::~SdlChunkDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_one();
    worker_.join();
    for (auto& [file, chunk] : done_) {
        if (chunk) sdl_.FreeChunk(chunk);
    }
}

bool SdlChunkDecoder::Take(const std::string& file, Mix_Chunk*& chunk) {
    std::lock_guard lock(mutex_);
    if (auto found = done_.find(file); found != done_.end()) {
        chunk = found->second;
        done_.erase(found);
        return true;
    }
    if (asked_.insert(file).second) {
        queue_.push_back(file);
        wake_.notify_one();
    }
    return false;
}

// The mixer leaves the file open when it cannot tell the format, so the file is opened and
// closed here.
Mix_Chunk* SdlChunkDecoder::DecodeNow(const std::string& file) {
    std::lock_guard lock(decoding_);
    SDL_RWops* source = sdl_.RWFromFile(file.c_str(), "rb");
    if (!source) return nullptr;
    Mix_Chunk* chunk = sdl_.LoadWAV_RW(source, 0);
    sdl_.RWclose(source);
    return chunk;
}

void SdlChunkDecoder::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) break;
        std::string file = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        Mix_Chunk* chunk = DecodeNow(file);
        lock.lock();
        done_[file] = chunk;
    }
    // SDL keeps a thread's error text until told; it does so on its own only for its threads.
    sdl_.TLSCleanup();
}
