/*
 * Checks that muting sets both engine volumes to 0 and unmuting restores them to 1 while play
 * requests still go through, and that preloading takes in a folder's .ogg files.
 */
#include "Common/MusicManager.h"

#include "engine/audio/Audio.h"
#include "tests/Common/ArchiveTest.h"

namespace {

using Music = ArchiveTest;

TEST_F(Music, MutingTurnsTheVolumesDownAndSoundsStillPlay) {
    MusicManager* music = MusicManager::getInstance();
    for (const bool mute : {true, false}) {
        music->setMute(mute);
        EXPECT_EQ(engine::audio().effectsVolume(), mute ? 0 : 1);
        EXPECT_EQ(engine::audio().musicVolume(), mute ? 0 : 1);
        // Without this the second pass would also see the two sounds of the first.
        sounds.clear();
        music->playEff("button");
        music->playBGMusic("jidi", true);
        EXPECT_THAT(sounds, testing::ElementsAre("ogg/button.ogg", "music/jidi.mp3"));
    }
}

TEST_F(Music, PreloadsTheEffectsOfTheFolder) {
    MusicManager music;
    music.preloadAllEffect();
    EXPECT_TRUE(music.preloaded().empty());

    // The text file must be left out, so button.ogg remains, keyed without its folder.
    for (const char* file : {"ogg/button.ogg", "ogg/notes.txt"}) engine::writeFile(packaged.path() + file, "");
    music.preloadAllEffect();
    EXPECT_THAT(music.preloaded(), testing::ElementsAre(testing::Key("button.ogg")));
    EXPECT_THAT(logged("missing"), testing::IsEmpty());
}

}  // namespace
