/*
 * Adds sounds into a buffer of fixed length, then scales it to floats. Notes, noise, plucks,
 * clicks and mixed tracks reach the buffer through Add, which decides whether a sample past the
 * end wraps or is dropped; Bell gets there by way of Play. Apply rewrites the buffer in place, so
 * it affects only what was laid before it. Finish comes last and leaves the track unchanged. Every
 * noisy call seeds its own generator, so adding or reordering calls does not alter the noise of
 * the others.
 */
#include "tools/assetgen/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;

// Phase counts cycles, not radians, and only its fraction matters. The triangle starts at its
// peak: p = 0 gives 1, p = 0.5 gives -1. The saw climbs from -1.
double Shape(Wave wave, double phase) {
    double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * p);
        case Wave::Triangle:
            return 4 * std::fabs(p - 0.5) - 1;
        case Wave::Square:
            return std::tanh(6 * std::sin(kTwoPi * p)) * 0.8;  // softened edges
        case Wave::Saw:
            return 2 * p - 1;
    }
    return 0;
}

// Linear attack, exponential decay, linear release at the end.
double Envelope(double t, double length, double attack, double release, double decay) {
    double level = attack > 0 && t < attack ? t / attack : 1;
    // After one decay time about 37% of the level is left. Decay and release multiply, so the tail
    // still reaches zero at the full length.
    if (decay > 0) level *= std::exp(-t / decay);
    if (release > 0 && t > length - release) level *= std::max(0.0, (length - t) / release);
    return level;
}

// Turns a cutoff in Hz into the share of the remaining distance a one-pole filter covers per
// sample; a higher cutoff brings it nearer to 1.
double OnePole(double cutoff) {
    return 1 - std::exp(-kTwoPi * cutoff / kRate);
}
}  // namespace

uint32_t Rng::Next() {
    // These shifts never turn a nonzero state into zero, but zero would stay zero for good, which
    // is why the constructor replaces a zero seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

double Rng::Uniform() {
    // Keeps the top 24 bits and divides by 2^24, so the result can be 0 but never reaches 1.
    return (Next() >> 8) / 16777216.0;
}

double Midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

Track::Track(double seconds, bool loop)
    : samples_(static_cast<size_t>(std::lround(seconds * kRate)), 0.0), loop_(loop) {}

void Track::Add(long index, double value) {
    long size = static_cast<long>(samples_.size());
    // The remainder of a negative index is negative in C++, hence the second step: in a ring of
    // 10, -3 becomes 7.
    if (loop_) index = ((index % size) + size) % size;
    if (index >= 0 && index < size) samples_[static_cast<size_t>(index)] += value;
}

void Track::Play(const Note& note) {
    long start = std::lround(note.at * kRate);
    long count = std::lround(note.length * kRate);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kRate;
        double freq = note.freq;
        // The glide is geometric, so it covers equal musical intervals in equal times: 200 to 800
        // Hz passes 400 at the halfway point.
        if (note.freqEnd > 0)
            freq = note.freq * std::pow(note.freqEnd / note.freq, t / note.length);
        if (note.vibrato > 0)
            freq *= std::pow(2.0, note.vibrato / 12 * std::sin(kTwoPi * note.vibratoRate * t));
        // Phase is summed sample by sample because the frequency may change; computing it as freq
        // times t would bend the pitch wrongly during a glide or vibrato.
        phase += freq / kRate;
        Add(start + i, note.gain * Shape(note.wave, phase) *
                           Envelope(t, note.length, note.attack, note.release, note.decay));
    }
}

void Track::Play(const Hiss& hiss) {
    Rng rng(hiss.seed);
    long start = std::lround(hiss.at * kRate);
    long count = std::lround(hiss.length * kRate);
    double low = 0, high = 0;
    // With no lowpass, a factor of 1 makes low follow the noise exactly. With no highpass, a
    // factor of 0 keeps high at zero, so nothing is subtracted below.
    double lowK = hiss.lowpass > 0 ? OnePole(hiss.lowpass) : 1;
    double highK = hiss.highpass > 0 ? OnePole(hiss.highpass) : 0;
    for (long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kRate;
        double white = rng.Uniform() * 2 - 1;
        low += lowK * (white - low);
        high += highK * (low - high);
        // Here high is a slow average of low, so taking it away leaves the band between the two
        // cutoffs.
        double value = low - high;
        if (hiss.wobble > 0)
            value *= 1 - hiss.wobbleDepth * (0.5 + 0.5 * std::sin(kTwoPi * hiss.wobble * t));
        Add(start + i,
            hiss.gain * value * Envelope(t, hiss.length, hiss.attack, hiss.release, hiss.decay));
    }
}

void Track::Pluck(double at, double freq, double gain, double seconds, double brightness,
                  uint32_t seed) {
    Rng rng(seed);
    // One lap of the ring is one cycle, in whole samples: 440 Hz gives 50, which sounds at 441 Hz.
    // The minimum of 2 keeps the two neighbours read below distinct.
    size_t period = std::max<size_t>(2, static_cast<size_t>(std::lround(kRate / freq)));
    std::vector<double> ring(period);
    for (double& value : ring)
        value = rng.Uniform() * 2 - 1;
    long start = std::lround(at * kRate);
    long count = std::lround(seconds * kRate);
    // Full brightness gives 1, so there is no averaging and only the 0.996 loss damps the string.
    // Zero gives an even average of neighbours, which kills high harmonics fastest.
    double blend = 0.5 + 0.5 * std::clamp(brightness, 0.0, 1.0);
    for (long i = 0; i < count; ++i) {
        size_t at0 = static_cast<size_t>(i) % period;
        size_t at1 = (at0 + 1) % period;
        double out = ring[at0];
        ring[at0] = 0.996 * (blend * ring[at0] + (1 - blend) * ring[at1]);
        double t = static_cast<double>(i) / kRate;
        Add(start + i, gain * out * Envelope(t, seconds, 0.001, 0.05, 0));
    }
}

void Track::Bell(double at, double freq, double gain, double decay,
                 const std::vector<double>& ratios) {
    for (size_t k = 0; k < ratios.size(); ++k) {
        Note partial;
        partial.at = at;
        // Five decay times bring the first partial below 1% before it is cut off. Higher ones are
        // quieter and fade sooner: the third has a third of the gain and half the decay time.
        partial.length = decay * 5;
        partial.freq = freq * ratios[k];
        partial.gain = gain / static_cast<double>(k + 1);
        partial.attack = 0.001;
        partial.decay = decay / (1 + 0.5 * static_cast<double>(k));
        partial.release = 0.01;
        Play(partial);
    }
}

void Track::Clicks(double at, double length, double perSecond, double gain, uint32_t seed) {
    Rng rng(seed);
    double t = at;
    while (true) {
        // Draws exponential gaps, so clicks fall irregularly around the mean rate. The 0.999 keeps
        // the logarithm's argument above 0.001, limiting a gap to about 6.9 / perSecond.
        t += -std::log(1 - rng.Uniform() * 0.999) / perSecond;
        if (t >= at + length) break;
        long start = std::lround(t * kRate);
        double level = gain * rng.Between(0.5, 1.0);
        for (long i = 0; i < 40; ++i) {
            // A sign pattern of two up, two down repeats every 4 samples, a ring near 5.5 kHz that
            // dies away within the 40 samples.
            double ring = std::exp(-i / 6.0) * ((i % 4) < 2 ? 1 : -1);
            Add(start + i, level * ring);
        }
    }
}

void Track::Apply(Filter filter, double freq, double q) {
    double w = kTwoPi * freq / kRate;
    double alpha = std::sin(w) / (2 * q);
    double c = std::cos(w);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (filter) {
        case Filter::Lowpass:
            b0 = (1 - c) / 2;
            b1 = 1 - c;
            b2 = (1 - c) / 2;
            break;
        case Filter::Highpass:
            b0 = (1 + c) / 2;
            b1 = -(1 + c);
            b2 = (1 + c) / 2;
            break;
        case Filter::Bandpass:
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            break;
    }
    double a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    auto step = [&](double x) {
        // Dividing by a0 here normalises all the coefficients at once. The four saved values are
        // the last two inputs and outputs, so samples must be fed in order.
        double y = (b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    };
    // A ring: the filter first runs over the tail, so its state at the start is the state the
    // end leaves, and the seam stays smooth.
    if (loop_) {
        size_t warm = std::min<size_t>(samples_.size(), kRate);
        // Results of this warm-up of at most one second are discarded; only the filter state
        // carries over.
        for (size_t i = samples_.size() - warm; i < samples_.size(); ++i)
            step(samples_[i]);
    }
    for (double& sample : samples_)
        sample = step(sample);
}

void Track::Mix(const Track& other, double gain) {
    // Going through Add means a longer track wraps into a looping one and is cut short by a
    // one-shot.
    for (size_t i = 0; i < other.samples_.size(); ++i)
        Add(static_cast<long>(i), gain * other.samples_[i]);
}

std::vector<float> Track::Finish(double peak) const {
    double loudest = 0;
    for (double sample : samples_)
        loudest = std::max(loudest, std::fabs(sample));
    // A silent track gets scale 0 rather than a division by zero.
    double scale = loudest > 0 ? peak / loudest : 0;
    std::vector<float> out(samples_.size());
    // The fade is 110 samples, about 5 ms, or half of a shorter track so the two ramps cannot
    // overlap. With fade 0 neither test below passes, so nothing is divided by it.
    size_t fade = loop_ ? 0 : std::min<size_t>(samples_.size() / 2, kRate / 200);
    for (size_t i = 0; i < samples_.size(); ++i) {
        double level = scale;
        if (i < fade) level *= static_cast<double>(i) / fade;
        if (samples_.size() - i <= fade)
            level *= static_cast<double>(samples_.size() - i - 1) / fade;
        out[i] = static_cast<float>(samples_[i] * level);
    }
    return out;
}

}  // namespace assetgen
