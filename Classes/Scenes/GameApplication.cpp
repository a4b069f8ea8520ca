/*
 * Prepares the view, search path and language, then hands over to the update scene. Later it
 * pauses the stage, music and game data when the program goes to the background, and resumes them
 * when it returns.
 */
#include "Scenes/GameApplication.h"

#include "Common/LStrings.h"
#include "Common/MusicManager.h"
#include "Data/GameData.h"
#include "Scenes/SceneManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/scene/Stage.h"

using namespace engine;

constexpr int DESIGN_WIDTH = 1136, DESIGN_HEIGHT = 640;

void GameApplication::prepare() {
    // A display that is already open is kept, so prepare can run after something else has opened
    // it.
    if (!display().isOpen()) display().open("My Game", DESIGN_WIDTH, DESIGN_HEIGHT, contextAttributes());
    stage().setFrameInterval(1.f / 60);
    stage().setDesignSize({DESIGN_WIDTH, DESIGN_HEIGHT});
    log("framesize: %f,%f", stage().frameSize().width, stage().frameSize().height);

    // What the hot update has downloaded goes before the packaged assets.
    for (const char* folder : {"", "update/ui/", "update/"})
        files().addSearchPath(files().writablePath() + folder, Files::Place::Front);
    // Each folder above went in front of the one before, so update/ is searched first, then
    // update/ui/, then the writable path.
    files().addSearchPath("ui");
    LStrings::load();
}

bool GameApplication::onStart() {
    prepare();
    SceneManager::getInstance()->runScene(SCENE_UPDATE, false);
    return true;
}

void GameApplication::onBackground() {
    stage().setPaused(true);
    MusicManager::getInstance()->stopAllEff();
    MusicManager::getInstance()->pauseBGMusic();
    GameData::getInstance()->onPause();
}

void GameApplication::onForeground() {
    stage().setPaused(false);
    MusicManager::getInstance()->resumeBGMusic();
    audio().resumeEffects();
    GameData::getInstance()->onResume();
}
