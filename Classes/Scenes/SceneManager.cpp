#include "Scenes/SceneManager.h"

#include "Common/GameCfg.h"
#include "Common/MusicManager.h"
#include "Common/NameManage.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/Dialog.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Net/GameNetMessage.h"
#include "Scenes/LoadingScene.h"
#include "Scenes/LoginScene.h"
#include "Scenes/MainScene.h"
#include "Scenes/RestartScene.h"
#include "Scenes/SkyTransitionScene.h"
#include "Scenes/StartGameScene.h"
#include "Scenes/UpdateScene.h"
#include "Scenes/VideoScene.h"
#include "UI/WorldMapScene.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace {

/// Null for an unknown id, and for a scene that cannot be made.
Scene* makeScene(int id) {
    switch (id) {
        case SCENE_VIDEO: return make<VideoScene>();
        case SCENE_UPDATE: return make<UpdateScene>();
        case SCENE_START: return make<StartGameScene>();
        case SCENE_LOGIN: return make<LoginScene>();
        case SCENE_LOADING: return make<LoadingScene>();
        case SCENE_WORLDMAP: return make<WorldMapScene>();
        case SCENE_NET_DISCONNECT: return make<NetDisconnectScene>();
        case SCENE_RESTART: return make<RestartScene>();
        default: return nullptr;
    }
}

void replaceAllScenes(Scene* scene) {
    if (!scene) return;
    stage().popToBottomScene();
    stage().replaceScene(scene);
}

void showMainScene(int mode) { replaceAllScenes(SkyTransitionScene::create(0, MainScene::create(mode))); }

void stopAllSound() {
    MusicManager::getInstance()->stopBGMusic();
    MusicManager::getInstance()->stopAllEff();
}

}  // namespace

SceneManager* SceneManager::_instance = nullptr;
int SceneManager::m_lasterrorcode = 0;

SceneManager* SceneManager::getInstance() {
    if (!_instance) _instance = new SceneManager;
    return _instance;
}

SceneManager::SceneManager() {
    addEventListeners({EVT_ATTACK_TOWN_RESULT, EVT_SCENE_WORLDMAP, EVT_SCENE_BATTLE_EXIT, EVT_NET_ERROR,
                       EVT_SCENE_RESTART, EVT_SCENE_VISIT, EVT_SCENE_HOME_FROM_VISIT, EVT_SCENE_PVP,
                       EVT_SCENE_HOME_FROM_PVP, EVT_FUBEN_ATTACK_RESULT, EVT_REQUEST_FAILED, EVT_RES_LEFT_OUT});
}

bool SceneManager::runScene(int id, bool replace) {
    log("runScene:%d %d", id, int{replace});
    if (id == SCENE_MAIN) {
        goHome();
        return true;
    }
    Scene* scene = makeScene(id);
    if (id == SCENE_WORLDMAP) {
        stage().pushScene(SkyTransitionScene::create(0, scene));
        return true;
    }
    replace ? replaceAllScenes(scene) : stage().pushScene(scene);
    if (id == SCENE_LOADING) m_mainMode = NO_MAIN_SCENE;
    return false;
}

void SceneManager::goHome() {
    if (std::exchange(m_mainMode, MAIN_MODE_HOME) == MAIN_MODE_HOME) return stage().popToBottomScene();
    showMainScene(MAIN_MODE_HOME);
}

void SceneManager::handleEvent(void*, const hx::_Event& event) {
    switch (event.id) {
        case EVT_ATTACK_TOWN_RESULT:
            if (event.p2 != RESULT_OK) break;
            m_mainMode = static_cast<int>(event.p1);
            showMainScene(m_mainMode);
            break;
        case EVT_FUBEN_ATTACK_RESULT:
            if (event.p2 == RESULT_OK) showMainScene(MAIN_MODE_FUBEN);
            break;
        case EVT_SCENE_BATTLE_EXIT:
        case EVT_SCENE_WORLDMAP: runScene(SCENE_WORLDMAP, true); break;
        case EVT_NET_ERROR:
            m_lasterrorcode = static_cast<int>(event.p1);
            runScene(SCENE_NET_DISCONNECT, true);
            break;
        case EVT_SCENE_RESTART:
            stopAllSound();
            runScene(SCENE_RESTART, true);
            break;
        case EVT_SCENE_VISIT: showMainScene(MAIN_MODE_VISIT); break;
        case EVT_SCENE_PVP: showMainScene(MAIN_MODE_PVP); break;
        case EVT_SCENE_HOME_FROM_VISIT:
        case EVT_SCENE_HOME_FROM_PVP: showMainScene(MAIN_MODE_HOME); break;
        // Whichever screen asked, on whichever scene: the one who asked waits for an answer.
        case EVT_REQUEST_FAILED: toastText(REQUEST_FAILED_ALERT); break;
        // After the rest of the answer, which a screen may report whole, with what did not fit.
        case EVT_RES_LEFT_OUT:
            engine::scheduler().schedule(
                this, "SceneManager::tellLeftOut", 0,
                [](float) {
                    GameData* data = GameData::getInstance();
                    std::vector<StoreFull> kept;
                    for (const auto& [kind, cameIn, waits, building] : data->takeKept())
                        kept.push_back({kind, cameIn, waits, building});
                    if (const std::string text = storeFullText(kept, data->takeLeftOut()); !text.empty()) newsToast(text);
                },
                engine::Scheduler::Repeat::Once);
            break;
    }
}

void SceneManager::doRestart() {
    stopAllSound();
    SharedDialogs::releaseAll();  // their texts are in the old language, and their choices are the old account's
    GameNetMessage::freeInstance();
    NameManage::freeInstance();
    GameData::freeInstance();
    GameCfg::freeInstance();
    runScene(SCENE_UPDATE, true);
}
