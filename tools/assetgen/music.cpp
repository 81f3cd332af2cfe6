/*
 * Composes the background music, the battle music and the radio loops from code and returns them
 * by name as samples. Each recipe creates a looping Track, places notes and noise on it by time in
 * seconds, filters the sum and returns it, and MakeLoop then finishes it. The three station
 * recipes end with OnAir, which narrows their band and adds hiss. Random choices and noise use
 * seeds fixed in the recipes or counted from the bar, so a loop comes out the same on each run.
 */
#include "tools/assetgen/music.h"

#include <functional>
#include <map>

#include "tools/assetgen/synth.h"

namespace assetgen {
namespace {

// All three members are full MIDI note numbers, not distances from the root: {45, 48, 52} is A, C
// and E.
struct Chord {
    int root;  // MIDI note of the bass
    int third;
    int fifth;
};

// A soft chord held for a bar, from two detuned voices per note.
void Pad(Track& track, double at, double length, const Chord& chord, double gain) {
    // Sounds an octave above the numbers given, which leaves the low range to the bass.
    for (int note : {chord.root + 12, chord.third + 12, chord.fifth + 12}) {
        // The small difference in pitch makes the pair beat slowly: around 220 Hz the voices lie
        // at about 219.3 and 220.7, which gives roughly 1.3 swells a second.
        for (double detune : {0.997, 1.003}) {
            // The note lasts 0.6 seconds longer than asked, so it still sounds while the next
            // chord rises through its slow attack.
            track.Play(Note{.at = at,
                            .length = length + 0.6,
                            .freq = Midi(note) * detune,
                            .wave = Wave::Triangle,
                            .gain = gain,
                            .attack = 0.7,
                            .release = 0.9});
        }
    }
}

void Bass(Track& track, double at, double length, int note, double gain, Wave wave) {
    // The decay grows with the length, so short and long notes fade in the same proportion.
    track.Play(Note{.at = at,
                    .length = length,
                    .freq = Midi(note),
                    .wave = wave,
                    .gain = gain,
                    .attack = 0.01,
                    .release = 0.05,
                    .decay = length * 1.5});
}

void Kick(Track& track, double at, double gain) {
    // The quick fall from 130 to 42 Hz gives the drum its thump.
    track.Play(Note{.at = at,
                    .length = 0.25,
                    .freq = 130,
                    .freqEnd = 42,
                    .gain = gain,
                    .attack = 0.001,
                    .decay = 0.12});
}

// A burst of noise for the rattle and a short low tone at half its gain for the body. Callers pass
// a different seed for each hit, so that repeated hits do not sound identical.
void Snare(Track& track, double at, double gain, uint32_t seed) {
    track.Play(
        Hiss{.at = at, .length = 0.2, .gain = gain, .decay = 0.06, .highpass = 900, .seed = seed});
    track.Play(Note{.at = at, .length = 0.1, .freq = 190, .gain = gain * 0.5, .decay = 0.04});
}

void Hat(Track& track, double at, double gain, uint32_t seed) {
    track.Play(Hiss{
        .at = at, .length = 0.05, .gain = gain, .decay = 0.015, .highpass = 6000, .seed = seed});
}

// Noise over a whole loop: it runs on past the end, onto the ring's start, fading out there
// as the start fades in, so no sample jumps at the seam.
Hiss SeamlessHiss(double loopSeconds) {
    // Also used as attack and release, and the three have to stay equal for the fades to cross. On
    // a loop of 72 seconds the noise lasts 72.5, and its last half second lies over the first.
    constexpr double kOverlap = 0.5;
    Hiss hiss;
    hiss.length = loopSeconds + kOverlap;
    hiss.attack = kOverlap;
    hiss.release = kOverlap;
    return hiss;
}

// A walk over a scale: mostly steps, now and then a leap, kept inside the range.
int NextDegree(Rng& rng, int degree, int top) {
    // Gives a move from -3 to 3.
    int move = rng.Below(7) - 3;
    // Three times in four the move is cut to a single step, and a 0 then counts as a step down. In
    // the remaining quarter a 0 repeats the note.
    if (rng.Below(4) != 0) move = move > 0 ? 1 : -1;
    degree += move;
    // Overshooting lands one place inside the edge rather than on it, so the tune turns back: with
    // a top of 8, a move from 7 to 10 gives 7.
    if (degree < 0) degree = 1;
    if (degree > top) degree = top - 1;
    return degree;
}

// Quiet, slow and wide: the journal's background, 72 seconds.
Track Background() {
    constexpr double kBar = 3.0;
    // A multiple of the eight chords below, so the loop closes at the end of the third round.
    constexpr int kBars = 24;
    Track track(kBar * kBars, true);
    const Chord progression[] = {{45, 48, 52}, {41, 45, 48}, {36, 40, 43}, {43, 47, 50},
                                 {45, 48, 52}, {38, 41, 45}, {40, 44, 47}, {45, 48, 52}};
    const int scale[] = {57, 60, 62, 64, 67, 69, 72, 74, 76};  // A minor pentatonic
    Rng rng(2024);
    int degree = 4;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = progression[bar % 8];
        double at = bar * kBar;
        Pad(track, at, kBar, chord, 0.05);
        // An octave below the chord's root, struck again more softly at the half bar.
        Bass(track, at, kBar * 0.5, chord.root - 12, 0.25, Wave::Sine);
        Bass(track, at + kBar * 0.5, kBar * 0.5, chord.root - 12, 0.18, Wave::Sine);
        if (bar < 4) continue;  // the melody comes in after the pads have settled
        // The middle twelve bars carry six notes, half a second apart; the bars around them carry
        // three, a second apart.
        int notes = bar >= 8 && bar < 20 ? 6 : 3;
        for (int i = 0; i < notes; ++i) {
            // A rest keeps its place in time and leaves the degree as it was, so the walk goes on
            // from the last note heard.
            if (rng.Below(5) == 0) continue;  // a rest
            // The 8 is the last index of the nine-note scale and must change with it.
            degree = NextDegree(rng, degree, 8);
            double when = at + i * kBar / notes;
            // The pluck's seed comes from the same generator as the melody, so an added or removed
            // draw changes every note after it.
            track.Pluck(when, Midi(scale[degree]), 0.16, 1.8, 0.35, rng.Next());
        }
    }
    Hiss wind = SeamlessHiss(kBar * kBars);
    wind.gain = 0.05;
    wind.lowpass = 500;
    // One cycle takes 12 seconds, which makes six over the 72 of the loop; a part cycle would make
    // the loudness jump at the seam.
    wind.wobble = 1.0 / 12;  // whole cycles over the loop
    wind.wobbleDepth = 0.7;
    wind.seed = 99;
    track.Play(wind);
    track.Apply(Filter::Lowpass, 4000);
    return track;
}

// Driving and tense: the battle, 140 beats a minute, 36 bars (about 62 seconds).
Track Battle() {
    constexpr double kBeat = 60.0 / 140;
    constexpr int kBars = 36;
    Track track(kBeat * 4 * kBars, true);
    const int roots[] = {38, 34, 36, 33};                 // D, B flat, C, A
    const int riff[] = {62, 65, 69, 70, 69, 65, 64, 61};  // D harmonic minor
    for (int bar = 0; bar < kBars; ++bar) {
        double at = bar * kBeat * 4;
        // Each root lasts two bars, so the four take eight. The loop ends after the B flat and
        // goes back to D.
        int root = roots[(bar / 2) % 4];
        for (int beat = 0; beat < 4; ++beat) {
            double when = at + beat * kBeat;
            // The last beat of every eighth bar is softer, to mark the end of the phrase.
            Kick(track, when, bar % 8 == 7 && beat == 3 ? 0.4 : 0.7);
            // Snares fall on the second and fourth beats. The seed is counted from bar and beat,
            // so no two share one.
            if (beat % 2 == 1) Snare(track, when, 0.35, static_cast<uint32_t>(bar * 4 + beat + 1));
            Hat(track, when + kBeat / 2, 0.12, static_cast<uint32_t>(bar * 8 + beat + 500));
            Bass(track, when, kBeat * 0.45, root, 0.3, Wave::Square);
            // The last half beat of the bar jumps up a fifth, leading into the next bar.
            Bass(track, when + kBeat / 2, kBeat * 0.45, root + (beat == 3 ? 7 : 0), 0.25,
                 Wave::Square);
        }
        // The riff plays in every other block of four bars: 4 to 7, 12 to 15, 20 to 23 and 28 to
        // 31.
        if (bar >= 4 && (bar / 4) % 2 == 1) {
            // Eight half beats fill the bar. Adding the bar number starts the riff one note later
            // each time, so bar 4 begins on its fifth note.
            for (int i = 0; i < 8; ++i) {
                track.Play(Note{.at = at + i * kBeat / 2,
                                .length = kBeat * 0.45,
                                .freq = Midi(riff[(i + bar) % 8]),
                                .wave = Wave::Saw,
                                .gain = 0.12,
                                .attack = 0.01,
                                .release = 0.05,
                                .vibrato = 0.08});
            }
        }
        // A minor chord on the root of this bar, held for four bars while the bass moves to its
        // next root after two.
        if (bar % 4 == 0) Pad(track, at, kBeat * 4 * 4, {root, root + 3, root + 7}, 0.025);
    }
    track.Apply(Filter::Lowpass, 5000);
    return track;
}

// A radio's band: no deep bass, no sparkle, and a little hiss under everything.
void OnAir(Track& track, double hiss, uint32_t seed) {
    // The hiss gets a track of its own, as long as the programme, and is mixed in after the
    // filters, so it keeps the high and low parts that the programme loses.
    Track noise(static_cast<double>(track.Size()) / kRate, true);
    Hiss bed = SeamlessHiss(static_cast<double>(track.Size()) / kRate);
    bed.gain = 1;
    bed.seed = seed;
    noise.Play(bed);
    track.Apply(Filter::Highpass, 280);
    track.Apply(Filter::Lowpass, 3200);
    track.Mix(noise, hiss);
}

// "Radio Vyatskoe": a folk waltz on a reedy accordion.
Track FolkStation() {
    constexpr double kBeat = 0.4;
    constexpr int kBars = 20;
    Track track(kBeat * 3 * kBars, true);
    const int chords[][3] = {{55, 59, 62}, {50, 54, 57}, {55, 59, 62}, {48, 52, 55}};
    const int tune[] = {67, 71, 74, 72, 71, 69, 67, 69, 71, 69, 66, 62};
    for (int bar = 0; bar < kBars; ++bar) {
        double at = bar * kBeat * 3;
        // Each chord lasts two bars. Its root sounds an octave lower on the first beat, and all
        // three notes answer on the second and third.
        const int* chord = chords[(bar / 2) % 4];
        Bass(track, at, kBeat, chord[0] - 12, 0.3, Wave::Triangle);
        for (int beat = 1; beat < 3; ++beat) {
            for (int k = 0; k < 3; ++k)
                Bass(track, at + beat * kBeat, kBeat * 0.6, chord[k], 0.08, Wave::Square);
        }
        // The twelve notes of the tune span four bars. In the second half of every eight bars they
        // are played two semitones higher, while the chords stay where they are.
        for (int beat = 0; beat < 3; ++beat) {
            track.Play(Note{.at = at + beat * kBeat,
                            .length = kBeat * 0.9,
                            .freq = Midi(tune[(bar * 3 + beat) % 12] + (bar % 8 >= 4 ? 2 : 0)),
                            .wave = Wave::Square,
                            .gain = 0.12,
                            .attack = 0.03,
                            .release = 0.06,
                            .vibrato = 0.12,
                            .vibratoRate = 6});
        }
    }
    OnAir(track, 0.02, 301);
    return track;
}

// "Radio Union": a brass march, two beats to the bar.
Track MarchStation() {
    constexpr double kBeat = 0.5;
    constexpr int kBars = 24;
    Track track(kBeat * 2 * kBars, true);
    const int tune[] = {60, 60, 64, 67, 72, 67, 64, 67, 65, 62, 59, 62, 60, 64, 67, 60};
    for (int bar = 0; bar < kBars; ++bar) {
        double at = bar * kBeat * 2;
        // The third bar of every four moves from C to G. The second beat then plays a fifth above
        // whichever root is in use.
        int root = bar % 4 == 2 ? 43 : 36;
        Bass(track, at, kBeat * 0.8, root, 0.35, Wave::Saw);
        Bass(track, at + kBeat, kBeat * 0.8, root + 7, 0.3, Wave::Saw);
        // The two snares count their seeds from 700 and 800, far enough apart for 24 bars never to
        // overlap.
        Snare(track, at + kBeat, 0.15, static_cast<uint32_t>(bar + 700));
        Snare(track, at + kBeat * 1.5, 0.08, static_cast<uint32_t>(bar + 800));
        for (int half = 0; half < 2; ++half) {
            track.Play(Note{.at = at + half * kBeat,
                            .length = kBeat * 0.85,
                            .freq = Midi(tune[(bar * 2 + half) % 16]),
                            .wave = Wave::Saw,
                            .gain = 0.14,
                            .attack = 0.03,
                            .release = 0.08,
                            .vibrato = 0.06});
        }
    }
    OnAir(track, 0.02, 302);
    return track;
}

// "RosPustosh": a voice talking, words without a language, with pauses.
Track TalkStation() {
    constexpr double kLength = 20;
    Track voice(kLength, true);
    Rng rng(303);
    double at = 0.2;
    // No phrase starts in the last second and no syllable in the last half second. As a syllable
    // lasts at most 0.24 seconds, the speech ends before the seam and no word is cut.
    while (at < kLength - 1.0) {
        int syllables = 3 + rng.Below(6);
        // Sets the pitch for the whole phrase; each syllable then strays a little from it and
        // glides to an end pitch of its own.
        double pitch = rng.Between(105, 135);
        for (int s = 0; s < syllables && at < kLength - 0.5; ++s) {
            double length = rng.Between(0.11, 0.24);
            double freq = pitch * rng.Between(0.92, 1.1);
            voice.Play(Note{.at = at,
                            .length = length,
                            .freq = freq,
                            .freqEnd = freq * rng.Between(0.85, 1.05),
                            .wave = Wave::Saw,
                            .gain = 0.5,
                            .attack = 0.02,
                            .release = 0.04});
            if (rng.Below(3) == 0) {  // a consonant
                voice.Play(Hiss{
                    .at = at, .length = 0.04, .gain = 0.15, .highpass = 3000, .seed = rng.Next()});
            }
            at += length + 0.02;
        }
        at += rng.Between(0.25, 0.7);  // between phrases
    }
    // Vowel colour from two formant bands.
    Track first = voice, second = voice;
    // Both filters start from the same unfiltered voice and their results are added. Applied one
    // after the other, each would remove most of what the other lets through.
    first.Apply(Filter::Bandpass, 700, 3);
    second.Apply(Filter::Bandpass, 1500, 4);
    Track track(kLength, true);
    track.Mix(first, 1);
    track.Mix(second, 0.6);
    OnAir(track, 0.015, 304);
    return track;
}

// Between stations: hiss, crackle and a whistle drifting.
Track Static() {
    constexpr double kLength = 8;
    Track track(kLength, true);
    Hiss hiss = SeamlessHiss(kLength);
    hiss.gain = 0.5;
    hiss.lowpass = 5000;
    hiss.highpass = 200;
    hiss.wobble = 0.5;  // four whole swells over the loop
    hiss.wobbleDepth = 0.4;
    hiss.seed = 401;
    track.Play(hiss);
    track.Clicks(0, kLength, 12, 0.4, 402);
    for (int i = 0; i < 2; ++i) {
        // Each whistle falls by an octave: from 1800 to 900 Hz between 0.5 and 3 seconds, then
        // from 2400 to 1200 Hz between 4.5 and 7. Both end before the seam.
        track.Play(Note{.at = i * 4 + 0.5,
                        .length = 2.5,
                        .freq = 1800.0 + i * 600,
                        .freqEnd = 900.0 + i * 300,
                        .gain = 0.05,
                        .attack = 0.6,
                        .release = 0.8});
    }
    return track;
}

// Built on the first call and kept. The map holds functions, so nothing is composed until a recipe
// is called. The keys have to match the asset names exactly.
const std::map<std::string, std::function<Track()>>& Recipes() {
    static const std::map<std::string, std::function<Track()>> recipes = {
        {"Фоновая", Background}, {"ДляБоя", Battle},          {"Вятское", FolkStation},
        {"Союз", MarchStation},  {"РосПустошь", TalkStation}, {"Помехи", Static},
    };
    return recipes;
}

}  // namespace

bool HasLoopRecipe(const std::string& name) {
    return Recipes().contains(name);
}

// An unknown name makes at() throw, so callers ask HasLoopRecipe first. Each call composes the
// loop anew.
std::vector<float> MakeLoop(const std::string& name) {
    return Recipes().at(name)().Finish(0.8);
}

}  // namespace assetgen
