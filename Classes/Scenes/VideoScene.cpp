/*
 * Plays the intro video above a dark panel that catches touches, and moves on to the update scene
 * when the player reports that it has stopped or completed.
 */
#include "Scenes/VideoScene.h"

#include "Scenes/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Panel.h"

using namespace engine;

constexpr int TAP_CATCHER_Z_ORDER = 99999999;

bool VideoLayer::init() {
    m_player = make<VideoPlayer>();
    m_player->setFile("av/1.mp4");
    m_player->setKeepsAspectRatio(true);
    m_player->setSize(stage().visibleSize());
    m_player->setPosition(stage().visibleOrigin());
    // A phone shows video above all that the game draws. Ours has to be put there, or the catcher would dim it.
    addChild(m_player, TAP_CATCHER_Z_ORDER + 1);
    m_player->play();
    m_player->onEvent(std::bind_front(&VideoLayer::onPlayerCallback, this));

    auto* catcher = make<Panel>();
    catcher->setSize({3000, 3000});
    catcher->setAnchor(CENTER);
    catcher->setFill(BLACK);
    // 229 of 255 is about 90 percent opaque.
    catcher->setOpacity(229);
    catcher->onTouch(std::bind_front(&VideoLayer::onTouch, this));
    addChild(catcher, TAP_CATCHER_Z_ORDER);
    return true;
}

void VideoLayer::onTouch(Widget*, TouchPhase phase) {
    // Only stops the player. The scene change follows from the Stopped event, so a tap and the
    // natural end share one way out, and a call to startgame here would ask for the scene twice.
    if (phase == TouchPhase::Began) m_player->stop();
}

void VideoLayer::onPlayerCallback(VideoPlayer::Event event) {
    log("onPlayerCallback %d ", static_cast<int>(event));
    // Other events are logged and change nothing.
    if (event == VideoPlayer::Event::Stopped || event == VideoPlayer::Event::Completed) startgame();
}

void VideoLayer::startgame() { SceneManager::getInstance()->runScene(SCENE_UPDATE, true); }

bool VideoScene::init() {
    addChild(make<VideoLayer>());
    return true;
}
