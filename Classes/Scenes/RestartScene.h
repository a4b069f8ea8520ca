#pragma once

// The two scenes that end a failed or abandoned session.

#include "Scenes/ShellLayer.h"

/// Says that the connection is gone, with SceneManager::m_lasterrorcode. Closing its message restarts.
class NetDisconnectScene : public engine::Scene {
public:
    bool init();

private:
    void onMessageDialogResult(int result);
};

/// Shows a picture for two seconds, then runs SceneManager::doRestart.
class RestartLayer : public ShellLayer {
public:
    bool init();
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    float m_elapsed = 0;
};

class RestartScene : public engine::Scene {
public:
    bool init();
};
