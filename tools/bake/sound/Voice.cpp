/*
 * Synthesizes single notes. Each layer of an instrument is filled with a tone or noise, sent
 * through its filters in turn, shaped by its envelope and tremolo, and added to the note. The
 * functions divide by times, frequencies and resonances without checking them and rely on the
 * score reader to have refused zero.
 */
#include "tools/bake/sound/Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace bake {

namespace {

using std::numbers::pi;

constexpr double SAMPLE_TIME = 1.0 / SAMPLE_RATE;
constexpr double HIGHEST_STEP = 0.45;  // cycles per sample; above a half a tone would fold back as a false one
constexpr double INAUDIBLE = 1e-5;

/// Falls from 1 and is all but 0 after `span`.
double fading(double time, double span) { return std::exp(-4 * time / span); }

double swing(const Wobble& wobble, double time) { return wobble.depth * std::sin(2 * pi * wobble.hertz * time); }

/// Rounds off a waveform's jump at phase 0 over two samples, which keeps high notes from aliasing (polyBLEP).
double jumpCorrection(double phase, double step) {
    // With a step of 0.1, a saw at phase 0.05 goes from -0.9 to -0.65 and at 0.95 from 0.9 to
    // 0.65, so the jump is eased from both sides.
    if (phase < step) return -std::pow(1 - phase / step, 2);
    if (phase > 1 - step) return std::pow(1 + (phase - 1) / step, 2);
    return 0;
}

double sawAt(double phase, double step) { return 2 * phase - 1 - jumpCorrection(phase, step); }

double waveAt(Wave wave, double phase, double step) {
    switch (wave) {
        case Wave::Triangle: return 1 - 4 * std::abs(phase - 0.5);
        case Wave::Saw: return sawAt(phase, step);
        // Two saws half a cycle apart: at phase 0.25 this is -0.5 - 0.5 = -1, at 0.75 it is 0.5 +
        // 0.5 = 1. Both jumps are rounded off by sawAt.
        case Wave::Square: return sawAt(phase, step) - sawAt(std::fmod(phase + 0.5, 1), step);
        default: return std::sin(2 * pi * phase);
    }
}

void fillWithTone(Samples& out, const Layer& layer, int pitch) {
    constexpr int PITCH_OF_A4 = 69;
    constexpr double HERTZ_OF_A4 = 440;
    std::vector<double> steps(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const double time = static_cast<double>(i) * SAMPLE_TIME;
        // In semitones. A sweep of 12 starts an octave high and settles on the note.
        const double bend = layer.sweepSemitones * fading(time, layer.sweepTime) + swing(layer.vibrato, time);
        steps[i] = HERTZ_OF_A4 * std::exp2((pitch - PITCH_OF_A4 + bend) / 12) * SAMPLE_TIME;
    }
    for (const Partial& partial : layer.partials) {
        // The fundamental does not fade, and higher partials fade faster: with a damping of 2,
        // ratio 3 falls to exp(-4), about 0.018, in one second.
        const double loss = std::exp(-layer.damping * std::max(partial.ratio - 1, 0.0) * SAMPLE_TIME);
        double phase = 0, level = partial.level;
        for (size_t i = 0; i < out.size() && level > INAUDIBLE; ++i, level *= loss) {
            const double step = steps[i] * partial.ratio;
            // A partial above about 19.8 kHz is muted, but its phase runs on, so it can return as
            // the pitch sinks.
            if (step < HIGHEST_STEP) out[i] += static_cast<float>(level * waveAt(layer.wave, phase, step));
            // The phase is summed up step by step, because computing it from the time would make
            // it leap whenever the pitch changes.
            phase += step;
            phase -= std::floor(phase);
        }
    }
}

void fillWithNoise(Samples& out, int seed) {
    // A fixed seed gives the same noise in every bake.
    std::mt19937 random(seed);
    for (float& sample : out) sample = static_cast<float>(static_cast<double>(random()) / random.max() * 2 - 1);
}

/// A state-variable filter, which stays stable while its frequency moves.
void applyFilter(Samples& samples, const Filter& filter) {
    const double drag = 1 / filter.resonance;
    double bandState = 0, lowState = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double progress = std::min(static_cast<double>(i) * SAMPLE_TIME / filter.time, 1.0);
        // Moves by equal ratios, as the ear hears pitch: halfway from 2000 to 500 hertz is 1000.
        const double hertz = filter.hertz * std::pow(filter.finalHertz / filter.hertz, progress);
        // The cap keeps the tangent away from its pole at half a cycle per sample.
        const double g = std::tan(pi * std::min(hertz * SAMPLE_TIME, HIGHEST_STEP));
        // All three outputs depend on each other within one sample; solving for `high` first lets
        // `band` and `low` follow from it.
        const double high = (samples[i] - (drag + g) * bandState - lowState) / (1 + g * (drag + g));
        const double band = g * high + bandState;
        const double low = g * band + lowState;
        bandState = g * high + band;
        lowState = g * band + low;
        using enum Filter::Pass;
        // Scaling by `drag` keeps the band's centre at its original level whatever the resonance.
        samples[i] = static_cast<float>(filter.pass == Low ? low : filter.pass == High ? high : band * drag);
    }
}

double levelAt(const Envelope& envelope, double time, double held) {
    const double rise = std::min(time / envelope.attack, 1.0);
    const double fall = std::lerp(envelope.sustain, 1.0, fading(std::max(time - envelope.attack, 0.0), envelope.decay));
    // Stays 1 while the note is held. With a release of 0.2 seconds it is 0.5 after 0.1, and
    // squaring makes that 0.25 for a softer end.
    const double left = std::clamp(1 - (time - held) / envelope.release, 0.0, 1.0);
    return rise * fall * left * left;
}

}  // namespace

Samples playNote(const Instrument& instrument, int pitch, double seconds) {
    Samples note;
    // Each noise layer takes the next seed, since two with the same seed would be identical.
    for (int seed = pitch; const Layer& layer : instrument) {
        Samples samples(samplesIn(seconds + layer.envelope.release));
        if (layer.wave == Wave::Noise) {
            fillWithNoise(samples, seed++);
        } else {
            fillWithTone(samples, layer, pitch);
        }
        // Filters run before the envelope, so that their ringing is also brought down to silence
        // at the end.
        for (const Filter& filter : layer.filters) applyFilter(samples, filter);
        note.resize(std::max(note.size(), samples.size()));
        for (size_t i = 0; i < samples.size(); ++i) {
            const double time = static_cast<double>(i) * SAMPLE_TIME;
            const double level = levelAt(layer.envelope, time, seconds) * (1 + swing(layer.tremolo, time));
            note[i] += static_cast<float>(samples[i] * level * layer.gain);
        }
    }
    return note;
}

}  // namespace bake
