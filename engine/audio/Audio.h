#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

/// Music and effects, by their names on the search path. Until `open` has found a device, all of it is silent.
class Audio {
public:
    bool open();
    void close();

    /// The id for `stopEffect`; 0 when nothing plays.
    unsigned playEffect(const std::string& file, bool loop = false);
    void preloadEffect(const std::string& file);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void resumeEffects();
    /// Stops the effects, and reads each from its file again when it is next played.
    void unloadEffects();

    /// Replaces the music that plays.
    void playMusic(const std::string& file, bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();

    /// From 0 to 1.
    void setEffectsVolume(float volume);
    void setMusicVolume(float volume);
    float effectsVolume() const { return m_effectsVolume; }
    float musicVolume() const { return m_musicVolume; }

    /// Hears of everything that is asked to play, with or without a device.
    std::function<void(const std::string& file, bool loop)> onPlay;

private:
    static constexpr int CHANNELS = 24;

    void* effect(const std::string& file);

    bool m_open = false;
    float m_effectsVolume = 1, m_musicVolume = 1;
    std::map<std::string, void*> m_effects;
    void* m_music = nullptr;
    unsigned m_idOnChannel[CHANNELS] = {};
    unsigned m_lastId = 0;
};

Audio& audio();

}  // namespace engine
