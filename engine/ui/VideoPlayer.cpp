#include "engine/ui/VideoPlayer.h"

namespace engine {

void VideoPlayer::setFile(const std::string& file) { setFrame(file.substr(0, file.rfind('.')) + ".jpg"); }

void VideoPlayer::play() {
    if (m_state == Event::Playing) return;
    if (m_state != Event::Paused) m_elapsed = 0;
    changeTo(Event::Playing);
}

void VideoPlayer::pause() {
    if (m_state == Event::Playing) changeTo(Event::Paused);
}

void VideoPlayer::stop() {
    if (m_state == Event::Playing || m_state == Event::Paused) changeTo(Event::Stopped);
}

void VideoPlayer::update(float dt) {
    m_elapsed += dt;
    if (m_elapsed >= SECONDS) changeTo(Event::Completed);
}

void VideoPlayer::changeTo(Event state) {
    m_state = state;
    state == Event::Playing ? scheduleUpdate() : unscheduleUpdate();
    if (const auto handler = m_onEvent) handler(state);
}

}  // namespace engine
