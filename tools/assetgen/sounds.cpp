/*
 * Synthesises short sound effects by name. MakeSound looks the name up in a table of recipes; a
 * recipe creates a Track of a set length, lays notes, noise, bells and clicks on it at given start
 * times, and hands it back to be finished into samples. A name without a recipe gets a short beep
 * whose pitch depends on the name. The small helpers above the table build single notes and common
 * compound sounds. Randomness is seeded with constants or from start times, so a recipe uses the
 * same seeds on each run.
 */
#include "tools/assetgen/sounds.h"

#include <functional>
#include <map>

#include "tools/assetgen/synth.h"

namespace assetgen {
namespace {

// Fields not named in the initialiser keep the defaults of Note. Attack, release and vibrato are
// not parameters here; a recipe that needs them changes the returned note before playing it.
Note Tone(double at, double length, double freq, double gain, Wave wave = Wave::Sine,
          double decay = 0) {
    return Note{
        .at = at, .length = length, .freq = freq, .wave = wave, .gain = gain, .decay = decay};
}

Note Glide(double at, double length, double from, double to, double gain, Wave wave = Wave::Sine) {
    return Note{
        .at = at, .length = length, .freq = from, .freqEnd = to, .wave = wave, .gain = gain};
}

// Mind the order of the arguments: both filter cutoffs come before decay, and lowpass comes before
// highpass. They are all doubles, so a swap compiles silently. Sounds that should not share the
// same noise need different seeds.
Hiss Noise(double at, double length, double gain, double lowpass, double highpass, double decay = 0,
           uint32_t seed = 1) {
    return Hiss{.at = at,
                .length = length,
                .gain = gain,
                .decay = decay,
                .lowpass = lowpass,
                .highpass = highpass,
                .seed = seed};
}

// A short knock: a falling thump and a little noise.
void Thump(Track& track, double at, double freq, double gain) {
    // The pitch starts 1.6 times higher and falls to freq: a thump at 55 slides down from 88. The
    // noise takes its seed from the start time, so knocks at different moments differ: one at 0
    // gets 3. The time must not be negative, as such a value may not convert to unsigned.
    track.Play(Glide(at, 0.18, freq * 1.6, freq, gain));
    track.Play(Noise(at, 0.05, gain * 0.3, 1200, 0, 0.015, static_cast<uint32_t>(at * 1000) + 3));
}

// A metallic strike: inharmonic partials with a click on top.
void Clank(Track& track, double at, double freq, double gain, double decay = 0.12) {
    // The partials are multiples of freq, so a strike at 500 also rings at 1380, 2700 and 4465.
    // Being far from whole multiples, they sound like metal and not like a musical note.
    track.Bell(at, freq, gain, decay, {1, 2.76, 5.4, 8.93});
    track.Play(Noise(at, 0.02, gain * 0.6, 6000, 800, 0.006, static_cast<uint32_t>(at * 977) + 5));
}

// A burst of noise for the crack, a falling low tone for the body and a quieter, duller tail. It
// uses both seed and seed + 1, so callers firing several shots should step the seed by 2, as the
// volley below does with 67, 69 and 71.
void Gunshot(Track& track, double at, double gain, uint32_t seed) {
    track.Play(Noise(at, 0.35, gain, 5000, 150, 0.06, seed));
    track.Play(Glide(at, 0.25, 140, 45, gain * 0.9));
    track.Play(Noise(at + 0.02, 0.6, gain * 0.2, 900, 0, 0.2, seed + 1));  // the echo
}

void Breath(Track& track, double at, double length, double gain, double colour, uint32_t seed) {
    // The noise is kept in a band from a quarter of colour up to colour: 1800 gives 450 to 1800.
    // The swell takes 40% of the length and the fade 50%, leaving a tenth at full strength. Both
    // must be set before Play.
    Hiss hiss = Noise(at, length, gain, colour, colour / 4, 0, seed);
    hiss.attack = length * 0.4;
    hiss.release = length * 0.5;
    track.Play(hiss);
}

// Rings the notes one after another, step apart. The decay of 0.35 is longer than the steps used
// below, so the notes overlap into a chord. With a single note the step has no effect.
void Chime(Track& track, double at, std::initializer_list<int> notes, double step, double gain) {
    double t = at;
    for (int note : notes) {
        track.Bell(t, Midi(note), gain, 0.35, {1, 2.0, 3.01});
        t += step;
    }
}

using Recipe = std::function<Track()>;

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// The lambdas capture nothing and do no synthesis until called, and each call starts a fresh
// Track. Keys must be unique: of two equal ones the map silently keeps the first.
const std::map<std::string, Recipe>& Recipes() {
    static const std::map<std::string, Recipe> recipes = {
        {"Загрузка",
         [] {
             Track t(2.2);
             for (int note : {57, 64, 69, 72}) {
                 Note pad = Tone(0, 2.2, Midi(note), 0.2, Wave::Triangle);
                 pad.attack = 0.9;
                 pad.release = 0.8;
                 pad.vibrato = 0.05;
                 t.Play(pad);
             }
             // Struck just as the pad reaches the end of its swell of 0.9. The step is 0 because
             // there is only one note.
             Chime(t, 0.9, {81}, 0, 0.25);
             return t;
         }},
        {"Кардиограф0",
         [] {
             Track t(1.1);
             Thump(t, 0.0, 55, 0.9);
             Thump(t, 0.22, 48, 0.7);
             t.Play(Tone(0.5, 0.12, 1000, 0.15, Wave::Sine));  // the monitor's beep
             return t;
         }},
        {"Урчание",
         [] {
             Track t(1.4);
             Hiss growl = Noise(0, 1.4, 0.9, 180, 40, 0, 11);
             growl.wobble = 7;
             growl.wobbleDepth = 0.8;
             growl.attack = 0.2;
             growl.release = 0.4;
             t.Play(growl);
             Note gurgle = Glide(0.3, 0.9, 70, 110, 0.3, Wave::Triangle);
             gurgle.vibrato = 2;
             gurgle.vibratoRate = 9;
             t.Play(gurgle);
             return t;
         }},
        {"Глотание",
         [] {
             Track t(0.8);
             t.Play(Glide(0.05, 0.12, 420, 160, 0.6));
             t.Play(Noise(0.05, 0.1, 0.2, 900, 100, 0.04, 13));
             t.Play(Glide(0.4, 0.14, 380, 140, 0.5));
             return t;
         }},
        {"Радиация",
         [] {
             Track t(1.6);
             t.Clicks(0, 1.6, 18, 0.8, 17);
             return t;
         }},
        {"РадОпасность",
         [] {
             Track t(2.0);
             // Four beeps alternate between 880 and 660, each half as long as the step of 0.5, so
             // sound and silence are equal.
             for (int i = 0; i < 4; ++i)
                 t.Play(Tone(i * 0.5, 0.25, i % 2 ? 660 : 880, 0.3, Wave::Square));
             t.Clicks(0, 2.0, 45, 0.6, 19);
             return t;
         }},
        {"Кукушка",
         [] {
             Track t(1.6);
             for (int i = 0; i < 2; ++i) {
                 // The call falls from note 76 to 72, a major third. The low note starts 0.25
                 // after the high one, which has ended at 0.22, and the whole call repeats after
                 // 0.7.
                 Note high = Tone(i * 0.7, 0.22, Midi(76), 0.5, Wave::Sine, 0.3);
                 high.attack = 0.02;
                 Note low = Tone(i * 0.7 + 0.25, 0.3, Midi(72), 0.5, Wave::Sine, 0.3);
                 low.attack = 0.02;
                 t.Play(high);
                 t.Play(low);
             }
             return t;
         }},
        {"Гитара",
         [] {
             Track t(2.6);
             int chord[] = {40, 47, 52, 56, 59, 64};  // E major, low to high
             for (int i = 0; i < 6; ++i)
                 t.Pluck(i * 0.035, Midi(chord[i]), 0.35, 2.5, 0.6, static_cast<uint32_t>(i + 21));
             return t;
         }},
        {"ДлиннаяМолния",
         [] {
             Track t(0.9);
             double at = 0.02;
             // Forty sparks that crowd together: the gap starts at 0.03 and has shrunk to about
             // 0.015 by the end. It has to stay positive, so more sparks would need a smaller
             // reduction per step.
             for (int i = 0; i < 40; ++i) {
                 t.Play(Noise(at, 0.012, 0.6, 7000, 1500, 0.004, static_cast<uint32_t>(i + 31)));
                 at += 0.03 - i * 0.0004;
             }
             return t;
         }},
        {"Дыхание",
         [] {
             Track t(1.5);
             Breath(t, 0.0, 0.6, 0.6, 1800, 41);
             Breath(t, 0.75, 0.7, 0.5, 1200, 43);
             return t;
         }},
        {"Перезарядка",
         [] {
             Track t(0.7);
             Clank(t, 0.02, 900, 0.5, 0.05);
             t.Play(Noise(0.1, 0.15, 0.3, 3000, 600, 0.05, 47));  // the slide
             Clank(t, 0.35, 1200, 0.7, 0.06);
             return t;
         }},
        {"Кнопка1",
         [] {
             Track t(0.15);
             t.Play(Tone(0, 0.08, 1400, 0.5, Wave::Sine, 0.02));
             return t;
         }},
        {"Кнопка0",
         [] {
             Track t(0.15);
             t.Play(Tone(0, 0.06, 900, 0.5, Wave::Triangle, 0.015));
             t.Play(Noise(0, 0.01, 0.2, 5000, 1000, 0.003, 53));
             return t;
         }},
        {"Крафт",
         [] {
             Track t(1.4);
             for (int i = 0; i < 3; ++i)
                 Clank(t, i * 0.38, 620 + i * 40, 0.7, 0.15);
             return t;
         }},
        {"Разобрал",
         [] {
             Track t(1.3);
             Rng rng(59);
             for (int i = 0; i < 7; ++i)
                 Clank(t, 0.05 + i * 0.12 + rng.Between(0, 0.05), rng.Between(700, 2200), 0.4,
                       0.08);
             return t;
         }},
        {"Монетки",
         [] {
             Track t(0.9);
             Rng rng(61);
             for (int i = 0; i < 6; ++i)
                 t.Bell(i * 0.07 + rng.Between(0, 0.03), rng.Between(2800, 4200), 0.3, 0.12,
                        {1, 1.51, 2.2});
             return t;
         }},
        {"НашелОружие",
         [] {
             Track t(1.2);
             Clank(t, 0.0, 500, 0.6, 0.2);
             Chime(t, 0.25, {62, 66, 69}, 0.1, 0.3);
             return t;
         }},
        {"НашелРасходник",
         [] {
             Track t(1.0);
             t.Play(Glide(0, 0.06, 300, 700, 0.5));
             Chime(t, 0.12, {76, 83}, 0.12, 0.3);
             return t;
         }},
        {"Выстрелы",
         [] {
             Track t(1.6);
             for (int i = 0; i < 3; ++i)
                 Gunshot(t, i * 0.28, 0.8, static_cast<uint32_t>(67 + i * 2));
             return t;
         }},
        {"Отдышка",
         [] {
             Track t(1.6);
             // Breaths start 0.38 apart and last 0.3, leaving only a short gap between them, which
             // makes them sound hurried. Brighter and duller ones alternate, like in and out.
             for (int i = 0; i < 4; ++i)
                 Breath(t, i * 0.38, 0.3, 0.6, i % 2 ? 1400 : 2000, static_cast<uint32_t>(71 + i));
             return t;
         }},
        {"Граната",
         [] {
             Track t(2.5);
             Clank(t, 0, 2000, 0.2, 0.03);  // the pin
             t.Play(Noise(0.5, 2.0, 1.0, 700, 20, 0.5, 73));
             t.Play(Glide(0.5, 1.2, 90, 30, 0.9));
             return t;
         }},
        {"Убежал",
         [] {
             Track t(1.8);
             double at = 0;
             // Nine steps that speed up and fade, as if running off: the gap shrinks by 0.012 each
             // time and the gain drops from 0.6 to 0.2. The last step starts at about 1.42, which
             // leaves it room to end within the track. The pitch alternates between 90 and 105 for
             // the two feet.
             for (int i = 0; i < 9; ++i) {
                 Thump(t, at, 90 + (i % 2) * 15, 0.6 - i * 0.05);
                 t.Play(Noise(at, 0.04, 0.25, 2500, 400, 0.015, static_cast<uint32_t>(79 + i)));
                 at += 0.22 - i * 0.012;
             }
             return t;
         }},
        {"Победил",
         [] {
             Track t(1.8);
             int notes[] = {60, 64, 67, 72};
             // The first three notes last slightly longer than their step of 0.14 and so run into
             // each other; the fourth is held for 1.0 with a slow release and vibrato.
             for (int i = 0; i < 4; ++i) {
                 Note brass = Tone(i * 0.14, i == 3 ? 1.0 : 0.16, Midi(notes[i]), 0.35, Wave::Saw);
                 brass.attack = 0.02;
                 brass.release = i == 3 ? 0.5 : 0.04;
                 brass.vibrato = i == 3 ? 0.1 : 0;
                 t.Play(brass);
             }
             // Comes after the loop so that all four notes are on the track when the filter takes
             // the edge off the saw wave.
             t.Apply(Filter::Lowpass, 2500);
             return t;
         }},
        {"Дверь",
         [] {
             Track t(1.3);
             Note creak = Glide(0, 0.9, 210, 340, 0.35, Wave::Saw);
             creak.vibrato = 1.5;
             creak.vibratoRate = 23;
             creak.attack = 0.1;
             creak.release = 0.2;
             t.Play(creak);
             Thump(t, 0.95, 70, 0.9);
             return t;
         }},
        {"Взломал",
         [] {
             Track t(0.9);
             Clank(t, 0.0, 1800, 0.4, 0.03);
             Clank(t, 0.12, 1500, 0.4, 0.03);
             Clank(t, 0.35, 700, 0.8, 0.12);  // the latch gives
             return t;
         }},
        {"Храп",
         [] {
             Track t(3.2);
             // Each cycle takes 1.6, half the track: a rattling snore of 0.9, then a soft breath
             // that starts at 0.95 and ends at 1.45, leaving a short pause.
             for (int i = 0; i < 2; ++i) {
                 Hiss snore = Noise(i * 1.6, 0.9, 0.9, 300, 40, 0, static_cast<uint32_t>(83 + i));
                 snore.wobble = 28;
                 snore.wobbleDepth = 0.9;
                 snore.attack = 0.3;
                 snore.release = 0.4;
                 t.Play(snore);
                 Breath(t, i * 1.6 + 0.95, 0.5, 0.3, 1500, static_cast<uint32_t>(87 + i));
             }
             return t;
         }},
        {"Бокалы",
         [] {
             Track t(1.4);
             t.Bell(0.0, 2400, 0.5, 0.4, {1, 2.32, 4.25, 6.63});
             t.Bell(0.02, 2650, 0.4, 0.35, {1, 2.32, 4.25, 6.63});
             return t;
         }},
        {"Таблетки",
         [] {
             Track t(0.9);
             Rng rng(89);
             for (int i = 0; i < 14; ++i)
                 t.Play(Noise(rng.Between(0, 0.6), 0.015, rng.Between(0.3, 0.6), 6000, 2000, 0.004,
                              static_cast<uint32_t>(90 + i)));
             return t;
         }},
        {"Кости",
         [] {
             Track t(1.2);
             double at = 0;
             // Bounces that come faster and quieter as they settle: the gap goes from 0.13 down by
             // 0.01 a step, and the noise from 0.7 to 0.28. The last one starts at about 0.7.
             for (int i = 0; i < 8; ++i) {
                 t.Play(Noise(at, 0.025, 0.7 - i * 0.06, 3500, 500, 0.008,
                              static_cast<uint32_t>(107 + i)));
                 t.Play(Tone(at, 0.03, 500 + i * 37, 0.2, Wave::Sine, 0.01));
                 at += 0.13 - i * 0.01;
             }
             return t;
         }},
        {"Покупка",
         [] {
             Track t(1.3);
             t.Play(Noise(0, 0.15, 0.4, 4000, 800, 0.05, 127));  // the drawer
             t.Bell(0.15, 2100, 0.6, 0.45, {1, 2.76, 5.4});
             return t;
         }},
        {"Сообщение",
         [] {
             Track t(0.8);
             Chime(t, 0, {79, 84}, 0.11, 0.35);
             return t;
         }},
        {"Еда",
         [] {
             Track t(1.0);
             for (int i = 0; i < 4; ++i)
                 t.Play(
                     Noise(i * 0.22, 0.09, 0.6, 2500, 300, 0.03, static_cast<uint32_t>(131 + i)));
             return t;
         }},
        {"Питье",
         [] {
             Track t(1.2);
             Rng rng(137);
             for (int i = 0; i < 9; ++i) {
                 // Drawn once and stored, so that the end of the glide is 1.8 times the same
                 // start: a gulp from 300 always rises to 540.
                 double from = rng.Between(300, 500);
                 t.Play(Glide(i * 0.11, 0.07, from, from * 1.8, 0.35));
             }
             return t;
         }},
        {"Бинт",
         [] {
             Track t(1.0);
             Hiss rip = Noise(0, 0.6, 0.7, 5000, 900, 0, 139);
             rip.wobble = 40;
             rip.wobbleDepth = 0.7;
             t.Play(rip);
             return t;
         }},
        {"Укол",
         [] {
             Track t(0.8);
             Clank(t, 0, 2500, 0.3, 0.02);
             Hiss push = Noise(0.1, 0.5, 0.35, 8000, 3000, 0, 149);
             push.attack = 0.1;
             t.Play(push);
             return t;
         }},
    };
    return recipes;
}

// FNV-1a, the same calculation as Hash in pictures.cpp. Unlike std::hash, its result is fixed by
// the code, so a fallback beep keeps its pitch with any standard library.
uint32_t NameHash(const std::string& name) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

}  // namespace

// The way to learn whether a name has its own sound, since MakeSound gives no sign when it falls
// back. The match is exact, including case.
bool HasSoundRecipe(const std::string& name) {
    return Recipes().contains(name);
}

std::vector<float> MakeSound(const std::string& name) {
    auto recipe = Recipes().find(name);
    // The recipe runs here, not when the table is built, and Finish comes last, once all its parts
    // have been laid.
    if (recipe != Recipes().end()) return recipe->second().Finish();
    Track t(0.3);
    // The remainder puts the pitch between 600 and 1499: a hash leaving 250 beeps at 850.
    // Different names therefore usually sound different, though two may coincide.
    t.Play(Tone(0, 0.2, 600 + NameHash(name) % 900, 0.5, Wave::Sine, 0.05));
    return t.Finish();
}

}  // namespace assetgen
