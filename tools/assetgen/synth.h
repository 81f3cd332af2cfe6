#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A small deterministic synthesiser: notes, noise and plucked strings laid at times into a
// buffer of mono samples. Same calls, same samples, on every run.
namespace assetgen {

constexpr int kRate = 22050;

// xorshift32: the one source of randomness, seeded by the caller.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next();
    double Uniform();  // 0 .. 1
    double Between(double a, double b) { return a + (b - a) * Uniform(); }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

private:
    uint32_t state_;
};

enum class Wave { Sine, Triangle, Square, Saw };

struct Note {
    double at = 0;
    double length = 0.2;
    double freq = 440;
    double freqEnd = 0;  // glides there over the length when set
    Wave wave = Wave::Sine;
    double gain = 0.5;
    double attack = 0.005;
    double release = 0.03;  // fade at the end of the length
    double decay = 0;       // exponential decay time in seconds; 0 holds
    double vibrato = 0;     // depth in semitones
    double vibratoRate = 5;
};

struct Hiss {
    double at = 0;
    double length = 0.2;
    double gain = 0.5;
    double attack = 0.002;
    double release = 0.03;
    double decay = 0;
    double lowpass = 0;   // Hz, one-pole; 0 leaves it open
    double highpass = 0;  // Hz, one-pole; 0 leaves it open
    double wobble = 0;    // amplitude modulation rate in Hz
    double wobbleDepth = 0;
    uint32_t seed = 1;
};

enum class Filter { Lowpass, Highpass, Bandpass };

class Track {
public:
    // A looping track wraps what runs past its end round to its start, so it loops without a
    // seam.
    Track(double seconds, bool loop = false);

    void Play(const Note& note);
    void Play(const Hiss& hiss);
    // A plucked string (Karplus-Strong); brightness 0..1.
    void Pluck(double at, double freq, double gain, double seconds, double brightness = 0.5,
               uint32_t seed = 7);
    // Inharmonic partials decaying together: bells, glass, metal.
    void Bell(double at, double freq, double gain, double decay, const std::vector<double>& ratios);
    // Short random clicks at a mean rate per second, as a Geiger counter or static crackle.
    void Clicks(double at, double length, double perSecond, double gain, uint32_t seed);
    // Applies an RBJ biquad to the whole track; a looping one is filtered as a ring.
    void Apply(Filter filter, double freq, double q = 0.707);
    void Mix(const Track& other, double gain);

    // Scaled so the loudest sample is peak; a one-shot also gets a short fade at each end.
    std::vector<float> Finish(double peak = 0.85) const;
    size_t Size() const { return samples_.size(); }

private:
    void Add(long index, double value);
    std::vector<double> samples_;
    bool loop_;
};

double Midi(int note);  // equal temperament, A4 = 69 = 440 Hz

}  // namespace assetgen
