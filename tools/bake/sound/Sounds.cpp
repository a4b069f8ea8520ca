/*
 * Bakes each sound source into an MP3 for music or an Ogg file for effects, with the work spread
 * over parallel jobs. The shared instruments are read once and put before every source, so that a
 * score can use them as if it had defined them itself.
 */
#include "tools/bake/Bake.h"
#include "tools/bake/Parallel.h"
#include "tools/bake/sound/Encode.h"

namespace bake {

namespace {

namespace fs = std::filesystem;

void append(std::vector<Line>& lines, const fs::path& file) {
    const std::vector<Line> more = readLines(file);
    lines.insert(lines.end(), more.begin(), more.end());
}

/// `lines` holds the shared instruments.
void bakeSound(const fs::path& source, bool isMusic, std::vector<Line> lines, Store& store) {
    append(lines, source);
    std::string text;
    // The stamp covers the shared lines too, so a changed instrument gives every sound a new
    // stamp. The line ends keep "ab", "c" apart from "a", "bc".
    for (const Line& line : lines) text += line.text + "\n";
    const std::string stamp = stampOf(text);
    const std::string file =
        isMusic ? "music/" + source.stem().string() + ".mp3" : "ogg/" + source.stem().string() + ".ogg";
    // Checked before parsing and mixing, which are the costly part.
    if (store.keep(file, stamp, placeOf(source, 1))) return;

    const Score score = readScore(lines);
    if (score.beats() == 0) throw SourceError(placeOf(source, 1), "the score has no notes");
    store.write(file, stamp, isMusic ? encodeMp3(mixMusic(score)) : encodeOgg(mixEffect(score)));
}

}  // namespace

void bakeSounds(Context& context) {
    const fs::path folder = context.sources / "sound";
    std::vector<Line> shared;
    for (const fs::path& file : filesUnder(folder / "shared", ".txt")) append(shared, file);
    // Music first: it takes longest.
    std::vector<fs::path> sources = filesUnder(folder / "music", ".txt");
    const size_t musicCount = sources.size();
    for (const fs::path& file : filesUnder(folder / "ogg", ".txt")) sources.push_back(file);
    // The position in the list tells music from effects. Each job gets its own copy of the shared
    // lines, since bakeSound appends to them.
    inParallel(sources.size(), [&](size_t i) { bakeSound(sources[i], i < musicCount, shared, context.store); });
}

}  // namespace bake
