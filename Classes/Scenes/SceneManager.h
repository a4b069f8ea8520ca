#pragma once

#include "Common/EventDispatcher.h"
#include "engine/scene/Scene.h"

enum SceneId : int {
    SCENE_VIDEO,
    SCENE_UPDATE,
    SCENE_START,
    SCENE_LOGIN,
    SCENE_LOADING,
    SCENE_MAIN,
    SCENE_WORLDMAP,
    SCENE_NET_DISCONNECT,
    SCENE_RESTART,
};

/// What a main scene shows. A positive mode is the id of the world-map town being attacked.
enum MainMode : int { MAIN_MODE_HOME = 0, MAIN_MODE_VISIT = -1, MAIN_MODE_PVP = -2, MAIN_MODE_FUBEN = -3 };

/// A scene that goes on loading after it is made. The clouds stay closed until it has finished.
class SceneEx : public engine::Scene {
public:
    virtual bool isLoadFinashed() { return true; }
};

/// The one place that switches scenes, when asked by `runScene` or by a scene event.
class SceneManager : public hx::EventListener {
public:
    static SceneManager* getInstance();

    /// With `replace` the scene takes the place of the whole stack; without, it is the app's first. The main scene and
    /// the world map have ways of their own, and only they give true.
    bool runScene(int id, bool replace);
    void runMainscene(int /*mode*/) {}
    /// Frees the link and the game's state, and starts over with the hot update.
    void doRestart();
    void handleEvent(void* sender, const hx::_Event& event) override;

    /// What the network-error scene shows.
    static int m_lasterrorcode;

private:
    static constexpr int NO_MAIN_SCENE = -1;

    SceneManager();
    void goHome();

    static SceneManager* _instance;
    /// Whether the scene under the world map is the home or a town battle. Visits, raids and dungeons leave it alone.
    int m_mainMode = NO_MAIN_SCENE;
};
