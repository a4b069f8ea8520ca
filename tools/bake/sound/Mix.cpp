/*
 * Renders a score to two channels of samples, either as a one-off effect or as a seamless loop.
 * Each track is played dry into a buffer of its own, panned into the mix and also sent to one
 * shared mono buffer that feeds the reverberation of both ears. Loudness is set only once
 * everything is summed, because it depends on the whole sound. An effect then loses its silent
 * end, while music keeps the exact length of its loop.
 */
#include "tools/bake/sound/Mix.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/bake/sound/Phrase.h"

namespace bake {

namespace {

// The loudness of a sound's loudest moment, in decibels below full scale.
constexpr double EFFECT_LOUDNESS = -19;
constexpr double MUSIC_LOUDNESS = -22;
constexpr double MOMENT_SECONDS = 0.15;
/// Leaves room for the encoder's overshoot and for sounds that play at once.
constexpr double HIGHEST_PEAK = 0.6;
/// The time allowed for releases, echoes and reverberation after the last note.
constexpr double RING_SECONDS = 5;

Stereo silence(size_t length) { return {Samples(length), Samples(length)}; }

// What would run past the end of `out` is dropped; `out` does not grow.
void addTo(Samples& out, size_t start, const Samples& in, double gain) {
    for (size_t i = 0; i < in.size() && start + i < out.size(); ++i) out[start + i] += static_cast<float>(in[i] * gain);
}

Samples playTrack(const Track& track, const Score& score, size_t length) {
    Samples out(length);
    // Notes of equal pitch and length are synthesized once and reused. Force is left out of the
    // key because it is applied only while mixing.
    std::map<std::pair<int, double>, Samples> played;
    for (const Note& note : track.phrase.notes) {
        Samples& sound = played[{note.pitch, note.beats}];
        if (sound.empty()) sound = playNote(track.instrument, note.pitch, score.seconds(note.beats));
        addTo(out, samplesIn(score.seconds(note.beat)), sound, note.force * track.gain);
    }
    // A delay of zero means no echo. Going forward in place lets each echo feed the next: with a
    // feedback of 0.5 a click of 1 returns as 0.5, 0.25 and so on.
    if (const size_t delay = samplesIn(score.seconds(track.echoBeats))) {
        for (size_t i = delay; i < length; ++i) out[i] += static_cast<float>(out[i - delay] * track.echoFeedback);
    }
    return out;
}

/// A Schroeder room: damped combs side by side, then all-passes. Another `spread` gives the other ear.
Samples reverberation(const Samples& in, size_t spread) {
    constexpr std::array<size_t, 6> COMBS = {1327, 1459, 1613, 1747, 1889, 2039};  // primes, so that no echoes meet
    constexpr std::array<size_t, 3> ALL_PASSES = {601, 397, 211};
    constexpr float FEEDBACK = 0.82F, BRIGHTNESS = 0.55F, DIFFUSION = 0.6F;
    constexpr float FLOOR = 1e-15F;  // keeps a dying tail out of the slow denormal numbers
    Samples out(in.size());
    for (const size_t delay : COMBS) {
        Samples ring(delay + spread);
        float dulled = 0;
        for (size_t i = 0; i < in.size(); ++i) {
            // The slot still holds what was written one ring length ago, so reading it before
            // overwriting it is the delay.
            float& slot = ring[i % ring.size()];
            out[i] += slot / COMBS.size();
            // A low-pass inside the loop: each trip round the ring loses more treble than bass, as
            // in a real room.
            dulled += (slot - dulled) * BRIGHTNESS;
            slot = in[i] + dulled * FEEDBACK + FLOOR;
        }
    }
    for (const size_t delay : ALL_PASSES) {
        Samples ring(delay + spread);
        for (size_t i = 0; i < out.size(); ++i) {
            float& slot = ring[i % ring.size()];
            const float delayed = slot;
            // Feeding back and subtracting the same share smears the echoes in time but leaves
            // every frequency as loud as before.
            slot = out[i] + delayed * DIFFUSION;
            out[i] = delayed - slot * DIFFUSION;
        }
    }
    return out;
}

Stereo playScore(const Score& score) {
    constexpr size_t EAR_SPREAD = 31;
    const size_t length = samplesIn(score.seconds(score.beats()) + RING_SECONDS);
    Stereo mix = silence(length);
    Samples toRoom(length);
    for (const Track& track : score.tracks) {
        const Samples sound = playTrack(track, score, length);
        // Equal-power panning: -1 gives left 1 and right 0, the centre gives 0.707 to each, and
        // the squares always add up to 1.
        const double angle = (track.pan + 1) * std::numbers::pi / 4;
        addTo(mix[0], 0, sound, std::cos(angle));
        addTo(mix[1], 0, sound, std::sin(angle));
        addTo(toRoom, 0, sound, track.reverb);
    }
    for (size_t ear = 0; ear < mix.size(); ++ear) addTo(mix[ear], 0, reverberation(toRoom, ear * EAR_SPREAD), 1);
    return mix;
}

/// Scales the loudest moment to `decibels`, or to less where a peak would be too high.
void setLoudness(Stereo& sound, double decibels) {
    const size_t moment = samplesIn(MOMENT_SECONDS);
    const auto energyAt = [&](size_t i) { return std::pow(sound[0][i], 2) + std::pow(sound[1][i], 2); };
    double energy = 0, most = 0;
    float peak = 0;
    for (size_t i = 0; i < sound[0].size(); ++i) {
        // A running sum over the last 0.15 seconds, 6615 samples: the newest sample enters and the
        // one that has left the window is taken off.
        energy += energyAt(i) - (i >= moment ? energyAt(i - moment) : 0);
        most = std::max(most, energy);
        peak = std::max({peak, std::abs(sound[0][i]), std::abs(sound[1][i])});
    }
    // Silence has no loudness to scale, and the divisions below would fail on it.
    if (peak == 0) return;
    const double amplitude = std::sqrt(most / static_cast<double>(moment * sound.size()));
    // -19 decibels is an amplitude of 0.112. A moment at 0.2 with a peak of 0.5 gets the smaller
    // of 0.56 and 1.2, so the peak limit does not bite here.
    const double gain = std::min(std::pow(10, decibels / 20) / amplitude, HIGHEST_PEAK / peak);
    for (Samples& ear : sound) {
        for (float& sample : ear) sample *= static_cast<float>(gain);
    }
}

// The threshold is absolute, so this must run after setLoudness.
void cutSilence(Stereo& sound) {
    constexpr float QUIET = 0.001F;
    const size_t fade = samplesIn(0.02);
    size_t end = sound[0].size();
    while (end > 0 && std::abs(sound[0][end - 1]) < QUIET && std::abs(sound[1][end - 1]) < QUIET) --end;
    for (Samples& ear : sound) {
        // Keeps 882 samples after the last audible one, padding with zeros if there are fewer, and
        // fades them so that the last sample is exactly 0.
        ear.resize(end + fade);
        for (size_t i = 0; i < fade; ++i) ear[ear.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
}

void repeatToFill(Track& track, double beats) {
    // A copy, because the track's own phrase grows while its notes are being repeated.
    const Phrase once = track.phrase;
    if (once.beats == 0 || std::abs(std::remainder(beats, once.beats)) > BEAT_TOLERANCE) {
        throw SourceError(track.place,
                          fmt::format("a track of {} beats does not fill a loop of {}", once.beats, beats));
    }
    // 4 beats in a loop of 16 are added three more times. The tolerance keeps rounding errors from
    // adding a further round.
    for (Phrase& phrase = track.phrase; phrase.beats < beats - BEAT_TOLERANCE; phrase.beats += once.beats) {
        for (Note note : once.notes) {
            note.beat += phrase.beats;
            phrase.notes.push_back(note);
        }
    }
}

}  // namespace

Stereo mixEffect(const Score& score) {
    Stereo sound = playScore(score);
    setLoudness(sound, EFFECT_LOUDNESS + score.level);
    cutSilence(sound);
    return sound;
}

Stereo mixMusic(const Score& score) {
    Score filled = score;
    for (Track& track : filled.tracks) repeatToFill(track, score.beats());
    Stereo sound = playScore(filled);
    // At least one sample, since the length is a divisor below.
    const size_t length = std::max<size_t>(samplesIn(score.seconds(score.beats())), 1);
    for (Samples& ear : sound) {
        // The ring can be longer than the loop and then wraps several times: in a loop of 100
        // samples, sample 250 lands on 50.
        for (size_t i = length; i < ear.size(); ++i) ear[i % length] += ear[i];
        ear.resize(length);
    }
    setLoudness(sound, MUSIC_LOUDNESS + score.level);
    return sound;
}

}  // namespace bake
