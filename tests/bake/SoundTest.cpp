/*
 * Bakes text scores into sound files, decodes them again and measures pitch, length, loudness and
 * the loop seam. The fixture writes a shared instrument first, so that the scores can name it in
 * their tracks. Measurements are taken on the left channel, and broken scores are checked by line
 * and message.
 */
#include <sndfile.hh>

#include "tests/bake/BakeTest.h"
#include "tools/bake/sound/Voice.h"

namespace bake {
namespace {

class SoundTest : public BakeTest {
protected:
    SoundTest() { source("sound/shared/all.txt", "instrument tone\n sine envelope .01 1 1 .2\n"); }

    /// The left channel of a baked file.
    Samples decoded(const std::string& file) const {
        SndfileHandle in(bakedPath(file).string());
        Samples left;
        // One frame holds a sample for each channel, so the buffer has room for stereo and the
        // right one is dropped.
        for (float frame[2]; in.readf(frame, 1) == 1;) left.push_back(frame[0]);
        return left;
    }
};

double hertzAt(const Samples& sound, double second) {
    constexpr double SPAN = 0.25;
    int cycles = 0;
    // Each rise through zero is one cycle. In a quarter second 440 Hz gives 110 of them, and a
    // miscount of one shifts the result by 4 Hz, within the callers' tolerance of 5.
    for (size_t i = samplesIn(second); i < samplesIn(second + SPAN); ++i)
        cycles += sound.at(i) < 0 && sound.at(i + 1) >= 0;
    return cycles / SPAN;
}

float peakOf(const Samples& sound) { return std::ranges::max(sound); }

TEST_F(SoundTest, AnEffectPlaysItsNotesInTimeAndInTune) {
    // At tempo 120 a beat lasts half a second: A4 fills the first second, C#5 the next, and the
    // repeat sounds 12 semitones lower. The extra 0.2 seconds in the expected length is the
    // envelope's last stage.
    source("sound/ogg/tune.txt", "tempo 120\npattern two A4:2 C#5 |\ntrack tone\n two two-12 ; a comment\n");
    bake();
    const Samples sound = decoded("ogg/tune.ogg");
    EXPECT_NEAR(hertzAt(sound, 0.5), 440, 5);
    EXPECT_NEAR(hertzAt(sound, 1.5), 554, 5);
    EXPECT_NEAR(hertzAt(sound, 2.5), 220, 5);
    EXPECT_NEAR(sound.size(), samplesIn(4.2), samplesIn(0.05));
    EXPECT_NEAR(sound.front(), 0, 0.005);
    EXPECT_NEAR(sound.back(), 0, 0.005);

    const std::string first = baked("ogg/tune.ogg");
    // With the file gone, the bytes compared below must come from the second bake.
    remove(bakedPath("ogg/tune.ogg"));
    bake();
    EXPECT_TRUE(baked("ogg/tune.ogg") == first) << "the same score gives the same bytes";
}

TEST_F(SoundTest, LoudnessIsEvenAndMusicStaysBelowEffects) {
    // The gains differ 5000 times, yet both peaks must come out alike.
    source("sound/ogg/faint.txt", "track tone gain .01\nA4");
    source("sound/ogg/blaring.txt", "track tone gain 50\nA4");
    source("sound/music/theme.txt", "track tone\nA4 -");
    bake();
    const float peak = peakOf(decoded("ogg/blaring.ogg"));
    EXPECT_LT(peak, 0.7);
    EXPECT_NEAR(peakOf(decoded("ogg/faint.ogg")), peak, 0.01);
    EXPECT_LT(peakOf(decoded("music/theme.mp3")), peak * 0.8);
}

TEST_F(SoundTest, MusicLoopsWithoutAGapOrAClick) {
    // Two beats last two seconds here. No note starts before 0.5, so sound in the first 0.05
    // seconds is the release of A3, carried over from the end.
    source("sound/music/theme.txt", "track tone\n-:1.5 A3:.5\ntrack tone\n-:.5 A5:.3 -:.2");
    bake();
    const Samples sound = decoded("music/theme.mp3");
    ASSERT_EQ(sound.size(), samplesIn(2));
    EXPECT_GT(peakOf({sound.begin(), sound.begin() + samplesIn(0.05)}), peakOf(sound) / 4) << "the last note rings on";
    // When looped, the last sample is followed by the first, and a jump between them would be
    // heard as a click.
    EXPECT_NEAR(sound.front(), sound.back(), 0.01);
}

TEST_F(SoundTest, BadScoresAreRefusedAtTheirLine) {
    expectRefused("sound/music/a.txt", {
                                           {"; nothing", 1, "no notes"},
                                           {"\ntrack tuba", 2, "tuba"},
                                           {"track tone\nC4 H4", 2, "H4"},
                                           {"track tone\nC4:4 |\nC4:3 |", 3, "off by -1"},
                                           {"track tone\nC4:0", 2, "above zero"},
                                           {"track tone\nC4:4\ntrack tone\nC4:3", 3, "does not fill"},
                                           {"instrument a\nsine envelope .1 .1", 2, "more must follow"},
                                           {"instrument a\nsine wah 3", 2, "wah"},
                                       });
}

}  // namespace
}  // namespace bake
