#pragma once

#include <map>
#include <string>

/// The game's one way to make a sound. It takes short names: "button" is "ogg/button.ogg", and the music "jidi" is
/// "music/jidi.mp3". Main thread only.
class MusicManager {
public:
    static MusicManager* getInstance();

    /// Returns the id that stopEffect takes.
    unsigned int playEff(const std::string& name, bool loop = false);
    void stopEffect(unsigned int id);
    void stopAllEff();

    /// Replaces the music that is playing.
    void playBGMusic(const std::string& name, bool loop);
    void stopBGMusic();
    void pauseBGMusic();
    void resumeBGMusic();

    /// Works through the volumes, so sounds go on playing unheard.
    void setMute(bool mute);
    bool isMute() const { return m_mute; }

    void preloadEffect(const std::string& path);
    void preloadAllEffect();
    const std::map<std::string, int>& preloaded() const { return m_preloaded; }

private:
    static MusicManager* _instance;

    std::string m_ext = ".ogg";
    std::string m_musicExt = ".mp3";
    bool m_mute = false;
    std::map<std::string, int> m_preloaded;
};
