#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// A short sound decoded whole, as 16-bit interleaved frames at its own rate.
struct DecodedClip {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;
};

// Decodes short sounds on a thread of its own, one file at a time, so the frame never waits
// for a decoder.
class ClipDecoder {
public:
    ClipDecoder();
    ~ClipDecoder();  // finishes the file in hand
    ClipDecoder(const ClipDecoder&) = delete;
    ClipDecoder& operator=(const ClipDecoder&) = delete;

    // Queues file on its first ask; true once it is decoded, handing it over (null for a file
    // that cannot be read). A file is handed over once.
    bool Take(const std::string& file, std::shared_ptr<const DecodedClip>& clip);
    // Decodes file here and now; null if it cannot be.
    static std::shared_ptr<const DecodedClip> DecodeNow(const std::filesystem::path& file);

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> queue_;
    std::set<std::string> asked_;
    std::map<std::string, std::shared_ptr<const DecodedClip>> done_;
    bool stopping_ = false;
    std::thread worker_;  // last, so it starts once the rest is made
};
