#pragma once

#include <queue>
#include <string>
#include <vector>

#include "Common/EventDispatcher.h"
#include "Scenes/ShellLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

/// Enters the game, waits for the account, loads the town's pictures and sounds, and opens the main scene.
class LoadingLayer : public ShellLayer, public hx::EventListener {
public:
    /// What the town and the world map need, in the order of loading.
    static std::vector<std::string> textureFiles();
    static std::vector<std::string> sheetFiles();

    bool init();
    void onEnter() override;
    void onExit() override;
    void handleEvent(void* sender, const hx::_Event& event) override;

private:
    void tryEnterGame();
    void logoCallBack();
    void textureLoadCallback(engine::Texture* texture);
    void plistLoad(float dt);
    void outCallBack1() { startGame(); }
    void startGame();
    void setProgress(int percent);

    StartBG* m_startBG = nullptr;
    engine::Node* m_barBG = nullptr;
    engine::Progress* m_progress = nullptr;
    int m_loadTotal = 0;  // of the textures, and then of the sheets
    int m_texturesLoaded = 0;
    std::queue<std::string> m_plistQueue;
};

class LoadingScene : public engine::Scene {
public:
    bool init();
};
