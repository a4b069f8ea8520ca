#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/VideoPlayer.h"

/// The intro video. Its end, or a tap, leads to the hot update.
class VideoLayer : public engine::Layer {
public:
    bool init();

private:
    void onTouch(engine::Widget* sender, engine::TouchPhase phase);
    void onPlayerCallback(engine::VideoPlayer::Event event);
    void startgame();

    engine::VideoPlayer* m_player = nullptr;
};

class VideoScene : public engine::Scene {
public:
    bool init();
};
