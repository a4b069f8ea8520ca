/*
 * Plays music and effects through SDL_mixer. Calls that reach the mixer are guarded by `m_open`,
 * so without a device they only record state. Effects pass through a cache of chunks by file name,
 * while music is one stream that is loaded anew each time. `open` applies volumes that were set
 * earlier.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Forever.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

// SDL_mixer uses -1 for all three meanings; the names tell which one a call intends.
constexpr int EVERY_CHANNEL = -1, ANY_CHANNEL = -1, FOREVER = -1;

// Scales to the mixer's integer range, where the maximum is 128: 0.5 gives 64.
int mixerVolume(float volume) { return static_cast<int>(volume * MIX_MAX_VOLUME); }

std::string resolveSound(const std::string& file) {
    std::string path = files().resolve(file);
    if (path.empty()) logMissing("sound", file);
    return path;
}

}  // namespace

Audio& audio() { return forever<Audio>(); }

bool Audio::open() {
    m_open = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    if (!m_open) {
        log("no sound device (%s): playing in silence", SDL_GetError());
        return false;
    }
    Mix_AllocateChannels(CHANNELS);
    setEffectsVolume(m_effectsVolume);
    setMusicVolume(m_musicVolume);
    return true;
}

void Audio::close() {
    if (!m_open) return;
    // Music and chunks must be freed while the mixer is still open.
    stopMusic();
    unloadEffects();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_open = false;
}

void* Audio::effect(const std::string& file) {
    if (const auto found = m_effects.find(file); found != m_effects.end()) return found->second;
    const std::string path = resolveSound(file);
    if (!m_open || path.empty()) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) logMissing("sound", file);
    // A failed load is stored as null too, so the file is not read again until the effects are
    // unloaded.
    return m_effects[file] = chunk;
}

unsigned Audio::playEffect(const std::string& file, bool loop) {
    if (onPlay) onPlay(file, loop);
    auto* chunk = static_cast<Mix_Chunk*>(effect(file));
    const int channel = chunk ? Mix_PlayChannel(ANY_CHANNEL, chunk, loop ? FOREVER : 0) : -1;
    // The new id overwrites that of the sound which used this channel before, so an old id can't
    // stop a newer sound.
    return channel < 0 ? 0 : m_idOnChannel[channel] = ++m_lastId;
}

void Audio::preloadEffect(const std::string& file) { effect(file); }

void Audio::stopEffect(unsigned id) {
    for (int channel = 0; m_open && id != 0 && channel < CHANNELS; ++channel)
        if (m_idOnChannel[channel] == id) Mix_HaltChannel(channel);
}

void Audio::stopAllEffects() {
    if (m_open) Mix_HaltChannel(EVERY_CHANNEL);
}

void Audio::unloadEffects() {
    // Channels stop first, so that none still plays a chunk being freed.
    stopAllEffects();
    for (const auto& [file, chunk] : m_effects) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
    m_effects.clear();
}

void Audio::resumeEffects() {
    if (m_open) Mix_Resume(EVERY_CHANNEL);
}

void Audio::playMusic(const std::string& file, bool loop) {
    if (onPlay) onPlay(file, loop);
    stopMusic();
    const std::string path = resolveSound(file);
    if (!m_open || path.empty()) return;
    m_music = Mix_LoadMUS(path.c_str());
    if (m_music)
        Mix_PlayMusic(static_cast<Mix_Music*>(m_music), loop ? FOREVER : 1);
    else
        logMissing("sound", file);
}

void Audio::stopMusic() {
    if (m_music) Mix_FreeMusic(static_cast<Mix_Music*>(m_music));
    m_music = nullptr;
}

void Audio::pauseMusic() {
    if (m_open) Mix_PauseMusic();
}

void Audio::resumeMusic() {
    if (m_open) Mix_ResumeMusic();
}

void Audio::setEffectsVolume(float volume) {
    m_effectsVolume = volume;
    if (m_open) Mix_Volume(EVERY_CHANNEL, mixerVolume(volume));
}

void Audio::setMusicVolume(float volume) {
    m_musicVolume = volume;
    if (m_open) Mix_VolumeMusic(mixerVolume(volume));
}

}  // namespace engine
