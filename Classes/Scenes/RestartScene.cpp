#include "Scenes/RestartScene.h"

#include "Common/LStrings.h"
#include "Dialogs/Framework/MessageDialog.h"
#include "Scenes/SceneManager.h"

using namespace engine;

namespace {

constexpr float RESTART_DELAY = 2;

std::string textOr(const std::string& key, std::string fallback) {
    LStrings::getvalue(key, fallback);
    return fallback;
}

}  // namespace

bool NetDisconnectScene::init() {
    auto* layer = make<Layer>();
    addChild(layer);
    const std::string message = LStrings::get("S_NET_DISCONNECT") + textOr("S_ERR_CODE", "err code") +
                                std::to_string(SceneManager::m_lasterrorcode);
    showNew<MessageDialog>(layer, LStrings::get("S_TITLE_INFO"), message,
                           [this](int result) { onMessageDialogResult(result); });
    return true;
}

void NetDisconnectScene::onMessageDialogResult(int) { hx::raise(this, EVT_SCENE_RESTART); }

bool RestartLayer::init() {
    addStatusPicture(textOr("S_GAME_RESTAR", "Restarting..."));
    return true;
}

void RestartLayer::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
}

void RestartLayer::onExit() {
    unscheduleUpdate();
    Layer::onExit();
}

void RestartLayer::update(float dt) {
    m_elapsed += dt;
    if (m_elapsed <= RESTART_DELAY) return;
    unscheduleUpdate();
    SceneManager::getInstance()->doRestart();
}

bool RestartScene::init() {
    addChild(make<RestartLayer>());
    return true;
}
