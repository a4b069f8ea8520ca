/*
 * Plays effects and music through engine::audio(), turning short names into paths by adding a
 * folder and an extension. Effects and music have separate folders, extensions and volumes, and
 * one shared instance serves all callers.
 */
#include "Common/MusicManager.h"

#include "engine/audio/Audio.h"
#include "engine/io/Files.h"

namespace {
const std::string EFFECT_FOLDER = "ogg/";
const std::string MUSIC_FOLDER = "music/";
}  // namespace

MusicManager* MusicManager::_instance = nullptr;

MusicManager* MusicManager::getInstance() {
    // Made on the first call, with no lock around the test.
    if (!_instance) _instance = new MusicManager;
    return _instance;
}

// The returned id is what stopEffect takes to end this one sound.
unsigned int MusicManager::playEff(const std::string& name, bool loop) {
    return engine::audio().playEffect(EFFECT_FOLDER + name + m_ext, loop);
}

void MusicManager::stopEffect(unsigned int id) { engine::audio().stopEffect(id); }

void MusicManager::stopAllEff() { engine::audio().stopAllEffects(); }

void MusicManager::playBGMusic(const std::string& name, bool loop) {
    engine::audio().playMusic(MUSIC_FOLDER + name + m_musicExt, loop);
}

void MusicManager::stopBGMusic() { engine::audio().stopMusic(); }

void MusicManager::pauseBGMusic() { engine::audio().pauseMusic(); }

void MusicManager::resumeBGMusic() { engine::audio().resumeMusic(); }

// Works by volume alone: nothing is stopped or paused, so a looping sound runs on silently and is
// heard again after unmuting.
void MusicManager::setMute(bool mute) {
    m_mute = mute;
    const float volume = mute ? 0 : 1;
    engine::audio().setEffectsVolume(volume);
    engine::audio().setMusicVolume(volume);
}

// Takes a full path with folder and extension, unlike playEff.
void MusicManager::preloadEffect(const std::string& path) { engine::audio().preloadEffect(path); }

void MusicManager::preloadAllEffect() {
    for (const std::string& file : engine::listFolder(engine::files().resolve(EFFECT_FOLDER))) {
        if (file.find(m_ext) == std::string::npos) continue;
        // Keyed by the file name with its extension but without the folder.
        m_preloaded[file] = 1;
        preloadEffect(EFFECT_FOLDER + file);
    }
}
