#pragma once

#include <map>
#include <optional>

#include "tools/bake/Source.h"

// A sound as written down: see assets/sound/README.md. Times are in seconds unless they are called beats.
namespace bake {

enum class Wave { Sine, Triangle, Saw, Square, Noise };

struct Partial {
    double ratio = 1;  // to the note's frequency
    double level = 1;
};

struct Envelope {
    double attack = 0.005;
    double decay = 1;
    double sustain = 1;
    double release = 0.05;
};

struct Filter {
    enum class Pass { Low, High, Band };
    Pass pass = Pass::Low;
    double hertz = 0;
    double resonance = 0;
    double finalHertz = 0;
    double time = 0;
};

struct Wobble {
    double depth = 0;
    double hertz = 0;
};

/// One source of sound with what shapes it.
struct Layer {
    Wave wave = Wave::Sine;
    std::vector<Partial> partials = {Partial()};
    double damping = 0;
    Envelope envelope;
    double sweepSemitones = 0;
    double sweepTime = 1;
    Wobble vibrato;
    Wobble tremolo;
    std::vector<Filter> filters;
    double gain = 1;
};

using Instrument = std::vector<Layer>;

struct Note {
    double beat = 0;
    double beats = 0;
    int pitch = 0;  // in semitones; 69 is A4, 440 Hz
    double force = 1;
};

struct Phrase {
    std::vector<Note> notes;
    double beats = 0;
};

struct Track {
    Instrument instrument;
    Phrase phrase;
    double gain = 1;
    double pan = 0;
    double reverb = 0;
    double echoBeats = 0;
    double echoFeedback = 0;
    std::string place;
};

struct Score {
    double seconds(double beats) const { return beats * 60 / tempo; }
    double beats() const;

    double tempo = 60;
    double level = 0;  // in decibels above the usual loudness
    std::vector<Track> tracks;
};

/// Throws SourceError.
Score readScore(const std::vector<Line>& lines);

}  // namespace bake
