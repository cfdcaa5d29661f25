/*
 * Builds each sound by adding tones, noise and pitch sweeps into a Track, whose finish scales the
 * sum to a chosen peak and gives up the samples. The helpers for music, jingles and bell pairs are
 * fixed recipes on top of Track, and synthesise picks a recipe and its notes from the spec. The
 * resulting floats then go to encodeWav, which turns them into the bytes of a complete WAV file.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

#include "Draw.h"

namespace assetgen {

namespace {

constexpr double kTau = 2 * M_PI;

// Note 69 is 440 Hz and every 12 notes double the frequency, so note 57 gives 220 Hz.
double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Each timbre has its own envelope and overtones in Track::tone. Bell, Pluck and Soft fade from
// their start whatever the note length, which only decides how long they are rendered; Pad and
// Bass start their release when the length is over.
enum class Timbre { Bell, Pluck, Pad, Bass, Soft };

// A sample buffer; a looping buffer wraps notes that ring past its end back to its start, so the
// loop has no seam.
class Track {
  public:
    Track(double seconds, bool loop)
        : mSamples(std::size_t(seconds * kSampleRate), 0.0f), mLoop(loop) {}

    void note(double start, double midi, double length, double amp, Timbre timbre) {
        tone(start, midiHz(midi), length, amp, timbre);
    }

    // Mixes one note into the buffer on top of what is there. Times are in seconds, and amp
    // matters only relative to the other sounds in the Track, since finish rescales the whole.
    void tone(double start, double hz, double length, double amp, Timbre timbre) {
        // Extra time for the sound to die away after its length. A bell of 0.3 seconds is rendered
        // for 1.5, by when its envelope is down to exp(-4.8), below one hundredth.
        const double tail = timbre == Timbre::Pad ? 0.6 : timbre == Timbre::Bell ? 1.2 : 0.4;
        const std::size_t n = std::size_t((length + tail) * kSampleRate);
        const std::size_t s0 = std::size_t(start * kSampleRate);
        for (std::size_t i = 0; i < n; ++i) {
            const double t = double(i) / kSampleRate;
            double env = 0, v = 0;
            const double ph = kTau * hz * t;
            switch (timbre) {
                case Timbre::Bell:
                    env = std::min(1.0, t / 0.004) * std::exp(-t * 3.2);
                    // The overtones have their own, faster decay, so the strike is bright and the
                    // ring ends as nearly a pure tone.
                    v = std::sin(ph) + 0.35 * std::sin(ph * 2.0) * std::exp(-t * 4) +
                        0.18 * std::sin(ph * 3.01) * std::exp(-t * 6);
                    break;
                case Timbre::Pluck:
                    env = std::min(1.0, t / 0.006) * std::exp(-t * 5.0);
                    v = std::sin(ph) + 0.25 * std::sin(ph * 2) * std::exp(-t * 8);
                    break;
                case Timbre::Soft:
                    env = std::min(1.0, t / 0.02) * std::exp(-t * 2.2);
                    v = std::sin(ph) + 0.1 * std::sin(ph * 3);
                    break;
                case Timbre::Pad: {
                    const double a = std::min(1.0, t / 0.35);
                    const double r = t > length ? std::max(0.0, 1 - (t - length) / tail) : 1.0;
                    env = a * r * 0.5;
                    // The second sine is 0.3% sharp, so the two drift in and out of phase: at 440
                    // Hz they beat about 1.3 times a second.
                    v = std::sin(ph) + std::sin(ph * 1.003) + 0.3 * std::sin(ph * 2.001);
                    break;
                }
                case Timbre::Bass: {
                    // Falls in a straight line to zero at the end of the tail; the slow
                    // exponential alone would still be audible there and stop with a click.
                    const double r = t > length ? std::max(0.0, 1 - (t - length) / tail) : 1.0;
                    env = std::min(1.0, t / 0.01) * std::exp(-t * 1.5) * r;
                    v = std::sin(ph) + 0.2 * std::sin(ph * 2);
                    break;
                }
            }
            add(s0 + i, float(amp * env * v));
        }
    }

    // Filtered noise with a decaying envelope: fireworks, swipes.
    void noise(double start, double length, double amp, double brightness, double decay,
               std::uint32_t seed, double attack = 0.002) {
        Rng rng(seed);
        const std::size_t n = std::size_t(length * kSampleRate);
        const std::size_t s0 = std::size_t(start * kSampleRate);
        double lp = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = double(i) / kSampleRate;
            // One-pole low-pass: each sample moves the given share of the way to a new random
            // value. A brightness of 1 passes the noise unchanged, and small values leave a dull
            // rumble.
            lp += brightness * (rng.range(-1, 1) - lp);
            const double env = std::min(1.0, t / attack) * std::exp(-t * decay);
            add(s0 + i, float(amp * env * lp));
        }
    }

    void sweep(double start, double length, double hz0, double hz1, double amp) {
        const std::size_t n = std::size_t(length * kSampleRate);
        const std::size_t s0 = std::size_t(start * kSampleRate);
        double ph = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // Unlike in tone and noise, t is the share of the sweep done, from 0 to 1, not
            // seconds.
            const double t = double(i) / n;
            // The phase is summed step by step because the frequency changes; multiplying the
            // current frequency by the elapsed time would bend the pitch too far.
            ph += kTau * (hz0 + (hz1 - hz0) * t) / kSampleRate;
            // The sine reaches zero at t = 1 / 1.2, so the last sixth of the sweep is silent.
            const double env = std::sin(M_PI * std::min(1.0, t * 1.2)) * (1 - t * 0.5);
            add(s0 + i, float(amp * env * std::sin(ph)));
        }
    }

    // Scales the loudest sample to the given peak, so recipes can add up layers without watching
    // for overflow. Call it last, as it moves the samples out of the Track.
    std::vector<float> finish(double peak = 0.7) {
        float top = 0;
        for (float s : mSamples) {
            top = std::max(top, std::abs(s));
        }
        // A silent buffer is left as it is, since scaling it would divide by zero.
        if (top > 0) {
            for (float& s : mSamples) {
                s = float(s * peak / top);
            }
        }
        // Covers the last 10 ms, 441 samples, down to zero at the very last one. A loop skips it,
        // because the fade would be heard as a gap at the seam.
        if (!mLoop) {
            // A short fade keeps the end click-free.
            const std::size_t fade = std::min<std::size_t>(mSamples.size(), kSampleRate / 100);
            for (std::size_t i = 0; i < fade; ++i) {
                mSamples[mSamples.size() - 1 - i] *= float(i) / fade;
            }
        }
        return std::move(mSamples);
    }

  private:
    // Past the end, a loop carries on from the start, while a one-shot sound drops the sample.
    void add(std::size_t i, float v) {
        if (i >= mSamples.size()) {
            if (!mLoop) {
                return;
            }
            i %= mSamples.size();
        }
        mSamples[i] += v;
    }

    std::vector<float> mSamples;
    bool mLoop;
};

// A loop of chords with bass, an arpeggio and a gentle melody.
std::vector<float> loopMusic(double bpm, const int (*chords)[3], const int* melody, int bars,
                             double melodyAmp) {
    // Four beats to a bar: at 96 bpm a beat is 0.625 s and a bar 2.5 s, so 8 bars make a loop of
    // 20 s.
    const double beat = 60.0 / bpm;
    const double bar = beat * 4;
    Track t(bar * bars, true);
    for (int b = 0; b < bars; ++b) {
        // The four chords repeat for as long as there are bars.
        const int* c = chords[b % 4];
        const double start = b * bar;
        for (int k = 0; k < 3; ++k) {
            t.note(start, c[k], bar * 0.95, 0.12, Timbre::Pad);
        }
        t.note(start, c[0] - 12, beat * 1.8, 0.35, Timbre::Bass);
        t.note(start + beat * 2, c[0] - 12, beat * 1.8, 0.3, Timbre::Bass);
        for (int i = 0; i < 8; ++i) {
            // Eight half-beat notes climb the chord, the last four an octave higher. Chord 60, 64,
            // 67 gives 72, 76, 79, 72, 88, 91, 84, 88.
            const int n = c[i % 3] + (i >= 4 ? 12 : 0);
            t.note(start + i * beat / 2, n + 12, beat / 2, 0.08, Timbre::Pluck);
        }
        for (int i = 0; i < 4; ++i) {
            // One entry per beat, so the melody needs bars * 4 of them; 0 is a rest.
            const int m = melody[(b * 4 + i) % (bars * 4)];
            if (m > 0) {
                t.note(start + i * beat, m, beat, melodyAmp, Timbre::Soft);
            }
        }
    }
    return t.finish(0.6);
}

// Plays the notes one step apart and puts the chord under the last one. The additional 1.6 s leave
// room for both to ring out: with 4 notes of 0.14 s the buffer is 2.16 s, the last bell ends at
// 1.76 and the chord at 2.02.
std::vector<float> jingle(const int* notes, int count, double step, const int* chord, double amp) {
    Track t(step * count + 1.6, false);
    for (int i = 0; i < count; ++i) {
        t.note(i * step, notes[i], step, amp, Timbre::Bell);
    }
    for (int k = 0; k < 3; ++k) {
        t.note(step * (count - 1), chord[k], 1.0, 0.15, Timbre::Pad);
    }
    return t.finish();
}

// Two bell notes, the second after a delay and at the given share of the first's loudness.
std::vector<float> bellPair(double seconds, int first, double delay, int second, double share,
                            double peak) {
    // A bell is rendered for 1.5 s, longer than the buffers asked for here, so the Track cuts it
    // and the fade in finish closes it.
    Track t(seconds, false);
    t.note(0, first, 0.3, 0.45, Timbre::Bell);
    t.note(delay, second, 0.3, 0.45 * share, Timbre::Bell);
    return t.finish(peak);
}

}  // namespace

// Only Firework and Cling read spec.arg, to vary one recipe; the other sounds are fixed.
std::vector<float> synthesise(const SoundSpec& spec) {
    switch (spec.sound) {
        case Sound::MenuLoop: {
            static const int chords[4][3] = {
                {60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
            static const int melody[32] = {76, 0,  79, 76, 72, 0,  74, 76, 77, 76, 74,
                                           72, 74, 0,  71, 0,  76, 0,  79, 81, 79, 0,
                                           76, 72, 77, 76, 74, 72, 71, 0,  67, 0};
            return loopMusic(96, chords, melody, 8, 0.16);
        }
        case Sound::GameLoop: {
            static const int chords[4][3] = {
                {53, 57, 60}, {48, 52, 55}, {50, 53, 57}, {46, 50, 53}};
            static const int melody[32] = {72, 0, 0,  69, 67, 0, 0, 0, 69, 0, 72, 0, 70, 0, 0, 0,
                                           72, 0, 74, 72, 67, 0, 0, 0, 65, 0, 69, 0, 70, 0, 0, 0};
            return loopMusic(84, chords, melody, 8, 0.1);
        }
        case Sound::Victory: {
            static const int notes[] = {72, 76, 79, 84};
            static const int chord[] = {72, 76, 79};
            return jingle(notes, 4, 0.14, chord, 0.4);
        }
        case Sound::Excellent: {
            static const int notes[] = {72, 76, 79, 84, 79, 84, 88};
            static const int chord[] = {72, 76, 84};
            return jingle(notes, 7, 0.16, chord, 0.4);
        }
        case Sound::Good: {
            static const int notes[] = {67, 72, 76};
            static const int chord[] = {67, 72, 76};
            return jingle(notes, 3, 0.2, chord, 0.4);
        }
        case Sound::Click: {
            Track t(0.09, false);
            t.sweep(0, 0.05, 1300, 900, 0.5);
            t.tone(0, 2600, 0.01, 0.05, Timbre::Pluck);
            return t.finish(0.45);
        }
        case Sound::Arrived:
            return bellPair(1.2, 79, 0.12, 84, 0.4, 0.6);
        case Sound::Fling: {
            Track t(0.55, false);
            t.sweep(0, 0.45, 320, 950, 0.35);
            t.noise(0, 0.5, 0.4, 0.08, 5, 7, 0.15);
            return t.finish(0.55);
        }
        case Sound::Firework: {
            Track t(1.3, false);
            // A rising whistle, with the burst starting at 0.22 s, just before it ends. A larger
            // arg raises the whistle and brightens the burst: 2 sweeps from 420 to 1060 Hz.
            t.sweep(0, 0.25, 300 + spec.arg * 60, 900 + spec.arg * 80, 0.12);
            t.noise(0.22, 1.0, 0.9, 0.25 + spec.arg * 0.05, 4.5, 100 + spec.arg);
            Rng rng(200 + spec.arg);
            for (int i = 0; i < 12; ++i) {
                // Twelve short crackles scattered over the burst, each with its own seed so that
                // they do not sound identical.
                t.noise(0.35 + rng.range(0, 0.7), 0.03, 0.12, 0.3, 80, 300 + i);
            }
            return t.finish(0.6);
        }
        case Sound::Cling: {
            // Five chimes rising through a major chord; a fifth above gives each a shimmer.
            static const int notes[5] = {76, 79, 84, 88, 91};
            // Here arg counts from 1 and starts over after 5: 3 gives note 84, and 6 gives 76
            // again.
            const int n = notes[(spec.arg - 1) % 5];
            return bellPair(1.3, n, 0.06, n + 7, 0.4, 0.6);
        }
        case Sound::LoveScore:
            return bellPair(0.9, 91, 0.05, 96, 0.5, 0.5);
        case Sound::PassShop: {
            Track t(0.16, false);
            t.sweep(0, 0.1, 700, 260, 0.6);
            return t.finish(0.5);
        }
        case Sound::Swipe: {
            Track t(0.32, false);
            t.noise(0, 0.3, 0.6, 0.12, 9, 11, 0.08);
            return t.finish(0.4);
        }
    }
    return {};
}

// Writes a 44-byte header and then the samples, byte by byte with the lowest first, as WAV
// requires, so the result does not depend on the machine's byte order.
std::vector<std::uint8_t> encodeWav(const std::vector<float>& samples) {
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(std::uint8_t(v >> (8 * i)));
        }
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(std::uint8_t(v));
        out.push_back(std::uint8_t(v >> 8));
    };
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // Counts everything after this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the
    // data chunk's header, then the data.
    u32(36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kSampleRate);
    // Bytes per second, followed by bytes per sample frame and bits per sample; all three must
    // change together with the sample format.
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(dataBytes);
    for (float s : samples) {
        // Clamped before scaling, because a value beyond 16 bits would wrap round to the opposite
        // sign.
        const int v = int(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
        u16(std::uint16_t(std::int16_t(v)));
    }
    return out;
}

}  // namespace assetgen
