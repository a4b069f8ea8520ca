#pragma once

#include "Scenes/SceneManager.h"

class GameLayer;

/// The scene of a town, be it the player's own, a visited one or a battle's: the town layer under that mode's HUD.
class MainScene : public SceneEx {
public:
    /// `mode` is a MainMode or a town's id. Null when the town layer cannot be made.
    static MainScene* create(int mode) { return engine::make<MainScene>(mode); }
    bool init(int mode = MAIN_MODE_HOME);

    bool isLoadFinashed() override;
    bool isBattle() const { return m_mode != MAIN_MODE_HOME && m_mode != MAIN_MODE_VISIT; }

    void onEnterFinished() override;
    void onExit() override;
    /// Asks whether to leave the game, over `parent`, and ends it on a yes: the back key's question, which Settings
    /// asks too.
    static void askToLeave(engine::Node* parent);

    GameLayer* m_gameLayer = nullptr;
    engine::Node* m_uiLayer = nullptr;  // null when the HUD could not be made
    int m_mode = MAIN_MODE_HOME;
    engine::Node* m_startAnim = nullptr;  // "fight.csb", while it plays

private:
    engine::Node* makeHud();
    void watchTheSelection();
    /// Whether a tap lands on the guide's box or on the HUD's button that repeats her: neither lets go of the
    /// building that she speaks of.
    bool isGuideTap(engine::Vec2 point) const;
    void startTown();
    void onStartedCallback();
    void playStartAnim();
    void handleStartAnimFrameCallback();
    void handleStartAnimLastFrameCallback();
};
