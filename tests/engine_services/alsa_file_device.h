#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// ALSA's default device made a raw file beside the test for as long as it lives: what the
// output plays lands there as 16-bit stereo at the output's rate.
class AlsaFileDevice {
public:
    explicit AlsaFileDevice(std::filesystem::path file)
        : file_(std::move(file)), config_(file_.string() + ".conf") {
        std::filesystem::create_directories(file_.parent_path());
        std::ofstream(config_) << "pcm.!default { type file; slave.pcm { type null }; file \""
                               << file_.string() << "\"; format \"raw\" }\n";
        setenv("ALSA_CONFIG_PATH", config_.c_str(), 1);
    }
    ~AlsaFileDevice() { unsetenv("ALSA_CONFIG_PATH"); }

    // What was written so far, interleaved left and right.
    std::vector<int16_t> Written() const {
        std::ifstream in(file_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

private:
    std::filesystem::path file_;
    std::string config_;
};
