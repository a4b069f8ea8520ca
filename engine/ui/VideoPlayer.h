#pragma once

#include "engine/ui/Image.h"

namespace engine {

/// Stands in for a phone's video player. It decodes no video: for a few seconds it shows the still picture that lies
/// beside the file ("av/1.jpg" for "av/1.mp4"). It has no controls and takes no touches.
class VideoPlayer : public Framed {
public:
    enum class Event { Playing, Paused, Stopped, Completed };
    static constexpr float SECONDS = 4;

    void setFile(const std::string& file);
    void setKeepsAspectRatio(bool keeps) { setMode(keeps ? Mode::Fit : Mode::Stretch); }
    void onEvent(std::function<void(Event)> handler) { m_onEvent = std::move(handler); }

    /// From the start, or from where it was paused.
    void play();
    void pause();
    void stop();

    void update(float dt) override;

private:
    void changeTo(Event state);

    Event m_state = Event::Stopped;
    float m_elapsed = 0;
    std::function<void(Event)> m_onEvent;
};

}  // namespace engine
