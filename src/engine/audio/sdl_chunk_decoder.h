#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

struct Mix_Chunk;
struct SdlLibrary;

// Decodes sound files into mixer chunks on a thread of its own, one file at a time, so the
// frame never waits for a decoder: a music track takes tens of milliseconds. Made once the
// mixer is open, gone before it closes.
class SdlChunkDecoder {
public:
    explicit SdlChunkDecoder(const SdlLibrary& sdl);
    ~SdlChunkDecoder();  // finishes the file in hand; frees what was decoded and not taken
    SdlChunkDecoder(const SdlChunkDecoder&) = delete;
    SdlChunkDecoder& operator=(const SdlChunkDecoder&) = delete;

    // Queues file on its first ask; true once it is decoded, handing over the chunk (null for
    // a file the mixer cannot read). A file is handed over once.
    bool Take(const std::string& file, Mix_Chunk*& chunk);
    // Decodes file here and now, never at the same time as the worker.
    Mix_Chunk* DecodeNow(const std::string& file);

private:
    void Work();

    const SdlLibrary& sdl_;
    std::mutex decoding_;  // one decode at a time, worker or caller
    std::mutex mutex_;     // the lists below
    std::condition_variable wake_;
    std::deque<std::string> queue_;
    std::set<std::string> asked_;
    std::map<std::string, Mix_Chunk*> done_;
    bool stopping_ = false;
    std::thread worker_;  // last, so it starts once the rest is made
};
