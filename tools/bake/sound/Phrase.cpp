/*
 * Parses the text of notes into a phrase, whose `beats` serves as the cursor where the next word
 * starts. Each word is a bar line, the name of a known pattern, or else a chord or rest. Suffixes
 * are cut off a word from the right, so their order in the text matters. Errors are thrown as
 * SourceError with the place of the line.
 */
#include "tools/bake/sound/Phrase.h"

#include <fmt/format.h>

#include <cmath>
#include <regex>

namespace bake {

namespace {

constexpr int MIDDLE_C = 60;
constexpr int OCTAVE = 12;

/// Takes what follows `mark` off the end of a word.
std::optional<std::string> takeSuffix(std::string& word, char mark) {
    const size_t at = word.rfind(mark);
    if (at == word.npos) return std::nullopt;
    std::string suffix = word.substr(at + 1);
    word.erase(at);
    return suffix;
}

int pitchOf(const std::string& name, const std::string& place) {
    static const std::regex spelling("([A-G])([#b]?)([0-8])");
    constexpr std::string_view SCALE = "C D EF G A B";
    if (name == "x") return MIDDLE_C;
    std::smatch parts;
    if (!std::regex_match(name, parts, spelling)) {
        throw SourceError(place, fmt::format("\"{}\" is no note, pattern or setting", name));
    }
    const int accidental = (parts[2] == "#") - (parts[2] == "b");
    // A letter's index in SCALE is its distance from C in semitones, the blanks standing for the
    // black keys. A4 is 9 + 0 + 5 * 12 = 69, and Bb3 is 11 - 1 + 4 * 12 = 58.
    return static_cast<int>(SCALE.find(parts.str(1))) + accidental + (std::stoi(parts[3]) + 1) * OCTAVE;
}

double lengthOf(std::string text, const std::string& place) {
    const std::string divisor = takeSuffix(text, '/').value_or("1");
    const double beats = toNumber(text, place) / toNumber(divisor, place);
    // "1/3" is a third of a beat. The test for finite values catches a divisor of zero, including
    // 0/0, which is not <= 0.
    if (beats <= 0 || !std::isfinite(beats)) throw SourceError(place, "a length must be above zero");
    return beats;
}

/// `word` is a note, a chord or a rest. A length in it replaces `beats`, for the notes after it too.
void appendChord(Phrase& phrase, std::string word, double& beats, const std::string& place) {
    const double force = toNumber(takeSuffix(word, '@').value_or("1"), place);
    if (const auto length = takeSuffix(word, ':')) beats = lengthOf(*length, place);
    const auto add = [&](const std::string& name) {
        phrase.notes.push_back({phrase.beats, beats, pitchOf(name, place), force});
    };
    while (const auto name = takeSuffix(word, '+')) add(*name);
    if (word != "-") add(word);
    // The cursor moves once for the whole chord, and for a rest too.
    phrase.beats += beats;
}

/// `changes` is what follows the pattern's name: semitones up or down and a count, as in "+5*2".
void appendPattern(Phrase& phrase, const Phrase pattern, std::string changes, const std::string& place) {
    // The count goes first, so that "*2" alone leaves nothing and means no transposition.
    const double times = toNumber(takeSuffix(changes, '*').value_or("1"), place);
    const int semitones = changes.empty() ? 0 : static_cast<int>(toNumber(changes, place));
    for (int round = 0; round < times; ++round) {
        for (const Note& note : pattern.notes) {
            phrase.notes.push_back({phrase.beats + note.beat, note.beats, note.pitch + semitones, note.force});
        }
        phrase.beats += pattern.beats;
    }
}

}  // namespace

void appendNotes(Phrase& phrase, const Line& line, const std::map<std::string, Phrase>& patterns, double beatsPerBar) {
    // A length carries over from word to word but not to the next line.
    double beats = 1;
    for (const std::string& word : words(line.text)) {
        const std::string name = word.substr(0, word.find_first_of("+-*"));
        if (word == "|") {
            // Counted from the start of the phrase to the nearest bar: in bars of 4, a line at
            // beat 5 is off by +1 and at beat 7 by -1.
            const double excess = std::remainder(phrase.beats, beatsPerBar);
            if (std::abs(excess) > BEAT_TOLERANCE) {
                throw SourceError(line.place, fmt::format("a bar is off by {:+g} beats", excess));
            }
        } else if (const auto pattern = patterns.find(name); pattern != patterns.end()) {
            // The pattern is passed by value because it may be the very phrase being extended,
            // when a pattern names itself.
            appendPattern(phrase, pattern->second, word.substr(name.size()), line.place);
        } else {
            appendChord(phrase, word, beats, line.place);
        }
    }
}

}  // namespace bake
