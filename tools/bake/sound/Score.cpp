/*
 * Reads the text of a score, line by line, into tracks that are ready to be mixed. The first word
 * of a line chooses what happens: it sets a value, opens an instrument, pattern or track, or adds
 * to whichever of these was opened last. Names must therefore be defined above the lines that use
 * them. Words hands out the words of one line and refuses bad input with the line's place, and the
 * small readers share it, each taking just what belongs to it.
 */
#include "tools/bake/sound/Score.h"

#include <fmt/format.h>

#include <algorithm>

#include "tools/bake/sound/Phrase.h"

namespace bake {

namespace {

const std::map<std::string, Wave> WAVES = {{"sine", Wave::Sine},
                                           {"triangle", Wave::Triangle},
                                           {"saw", Wave::Saw},
                                           {"square", Wave::Square},
                                           {"noise", Wave::Noise}};

const std::map<std::string, Filter::Pass> PASSES = {
    {"lowpass", Filter::Pass::Low}, {"highpass", Filter::Pass::High}, {"bandpass", Filter::Pass::Band}};

// About 1 / sqrt(2), the highest resonance at which a second-order filter has no peak at its
// cutoff.
constexpr double FLAT_RESONANCE = 0.707;

/// The words of a line, taken from the left.
class Words {
public:
    explicit Words(const Line& line) : m_words(words(line.text)), m_place(line.place) {}

    [[noreturn]] void refuse(const std::string& why) const { throw SourceError(m_place, why); }
    const std::string& place() const { return m_place; }
    bool atEnd() const { return m_next == m_words.size(); }

    const std::string& word() {
        // The line must hold at least one word, or there would be no last word to quote; readScore
        // skips empty lines.
        if (atEnd()) refuse(fmt::format("more must follow \"{}\"", m_words.back()));
        return m_words[m_next++];
    }

    // Moves on only if the next word is the wanted one, which makes it the test for optional
    // words.
    bool take(std::string_view wanted) {
        const bool found = !atEnd() && m_words[m_next] == wanted;
        m_next += found;
        return found;
    }

    // Looks at the first character only and does not take the word. A leading sign does not count
    // as a number.
    bool atNumber() const { return !atEnd() && m_words[m_next].find_first_of("0123456789.") == 0; }
    double number() { return toNumber(word(), m_place); }

    double positive() {
        const double value = number();
        if (value <= 0) refuse(fmt::format("{} must be above zero", value));
        return value;
    }

private:
    std::vector<std::string> m_words;
    std::string m_place;
    size_t m_next = 0;
};

std::vector<Partial> readPartials(Words& in) {
    std::vector<Partial> partials;
    // "1 2:0.5 gain 2" gives ratio 1 at level 1 and ratio 2 at level 0.5, then stops at "gain" and
    // leaves it to the caller.
    while (in.atNumber()) {
        const std::string& pair = in.word();
        const size_t colon = pair.find(':');
        partials.push_back({toNumber(pair.substr(0, colon), in.place()),
                            colon == pair.npos ? 1 : toNumber(pair.substr(colon + 1), in.place())});
    }
    return partials;
}

Filter readFilter(Filter::Pass pass, Words& in) {
    const double hertz = in.positive();
    // Without "to" the filter ends at the frequency it starts from, so it does not move. The time
    // of 1 is there because applyFilter divides by it.
    Filter filter{pass, hertz, FLAT_RESONANCE, hertz, 1};
    if (in.take("to")) {
        // "lowpass 2000 to 500 0.3" slides from 2000 to 500 hertz in 0.3 seconds.
        filter.finalHertz = in.positive();
        filter.time = in.positive();
    }
    if (in.take("q")) filter.resonance = in.positive();
    return filter;
}

Layer readLayer(Wave wave, Words& in) {
    Layer layer{wave};
    while (!in.atEnd()) {
        const std::string& setting = in.word();
        if (const auto pass = PASSES.find(setting); pass != PASSES.end()) {
            // Filters add up and run in the order written, while a repeated setting of another
            // kind replaces the earlier one.
            layer.filters.push_back(readFilter(pass->second, in));
        } else if (setting == "partials") {
            layer.partials = readPartials(in);
        } else if (setting == "damping") {
            layer.damping = in.positive();
        } else if (setting == "envelope") {
            // Braces guarantee evaluation from left to right, so the numbers are attack, decay,
            // sustain and release. Only sustain may be zero; levelAt divides by the others.
            layer.envelope = {in.positive(), in.positive(), in.number(), in.positive()};
        } else if (setting == "sweep") {
            layer.sweepSemitones = in.number();
            layer.sweepTime = in.positive();
        } else if (setting == "vibrato") {
            layer.vibrato = {in.number(), in.positive()};
        } else if (setting == "tremolo") {
            layer.tremolo = {in.number(), in.positive()};
        } else if (setting == "gain") {
            layer.gain = in.positive();
        } else {
            in.refuse(fmt::format("a layer has no \"{}\"", setting));
        }
    }
    return layer;
}

class ScoreReader {
public:
    // At most one of m_instrument and m_phrase is set, so opening one closes the other.
    void read(const Line& line) {
        Words in(line);
        const std::string& first = in.word();
        if (first == "tempo") {
            m_score.tempo = in.positive();
        } else if (first == "meter") {
            m_beatsPerBar = in.positive();
        } else if (first == "level") {
            m_score.level = in.number();
        } else if (first == "instrument") {
            m_instrument = &define(m_instruments, in);
            m_phrase = nullptr;
        } else if (first == "pattern") {
            m_phrase = &define(m_patterns, in);
            m_instrument = nullptr;
        } else if (first == "track") {
            // Adding a track may move the earlier ones in memory, but m_phrase is replaced in the
            // same step and points at the newest.
            m_phrase = &m_score.tracks.emplace_back(readTrack(in)).phrase;
            m_instrument = nullptr;
        } else if (m_instrument && WAVES.contains(first)) {
            m_instrument->push_back(readLayer(WAVES.at(first), in));
        } else if (m_phrase) {
            // The first word is itself a note here, so the whole line is handed over and `in` is
            // dropped.
            return appendNotes(*m_phrase, line, m_patterns, m_beatsPerBar);
        } else {
            in.refuse(fmt::format("\"{}\" means nothing here", first));
        }
        if (in.atEnd()) return;
        // A pattern may have notes on its opening line, as in "pattern riff C4 E4"; after other
        // openings and settings a leftover word is an error.
        if (first != "pattern") in.refuse(fmt::format("\"{}\" is one word too many", in.word()));
        Line notes{"", line.place};
        while (!in.atEnd()) notes.text += in.word() + " ";
        appendNotes(*m_phrase, notes, m_patterns, m_beatsPerBar);
    }

    const Score& score() const { return m_score; }

private:
    template <class T>
    static T& define(std::map<std::string, T>& known, Words& in) {
        // References into a map stay valid as it grows, so the caller can keep a pointer to the
        // entry.
        const auto [entry, isNew] = known.try_emplace(in.word());
        if (!isNew) in.refuse(entry->first + " is already defined");
        return entry->second;
    }

    Track readTrack(Words& in) const {
        const std::string& name = in.word();
        if (!m_instruments.contains(name)) in.refuse("unknown instrument " + name);
        // The track gets its own copy of the instrument, and the place lets repeatToFill report a
        // bad length later.
        Track track{.instrument = m_instruments.at(name), .place = in.place()};
        while (!in.atEnd()) {
            if (in.take("gain")) {
                track.gain = in.positive();
            } else if (in.take("pan")) {
                track.pan = std::clamp(in.number(), -1.0, 1.0);
            } else if (in.take("reverb")) {
                track.reverb = in.positive();
            } else if (in.take("echo")) {
                track.echoBeats = in.positive();
                track.echoFeedback = in.positive();
                // Each echo is the one before times this factor, so at 1 or above it would not die
                // away.
                if (track.echoFeedback >= 1) in.refuse("this echo would never fade");
            } else {
                in.refuse(fmt::format("a track has no \"{}\"", in.word()));
            }
        }
        return track;
    }

    Score m_score;
    double m_beatsPerBar = 4;
    std::map<std::string, Instrument> m_instruments;
    std::map<std::string, Phrase> m_patterns;
    // What the coming lines add to.
    Instrument* m_instrument = nullptr;
    Phrase* m_phrase = nullptr;
};

}  // namespace

// The longest track decides; without tracks the result is 0, which bakeSound refuses.
double Score::beats() const {
    double longest = 0;
    for (const Track& track : tracks) longest = std::max(longest, track.phrase.beats);
    return longest;
}

Score readScore(const std::vector<Line>& lines) {
    ScoreReader reader;
    for (const Line& line : lines) {
        // A semicolon starts a comment. Without one, find returns npos and substr keeps the whole
        // line.
        const Line bare{line.text.substr(0, line.text.find(';')), line.place};
        if (!words(bare.text).empty()) reader.read(bare);
    }
    return reader.score();
}

}  // namespace bake
