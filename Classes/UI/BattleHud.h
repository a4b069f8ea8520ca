#pragma once

#include "Common/EventDispatcher.h"
#include "Dialogs/Framework/Widgets.h"
#include "UI/ViewLayer.h"

class MainScene;

/// What the HUDs of a town battle, a raid and a dungeon share: the layout, the retreat button and the result dialog.
/// A subclass registers EVT_BATTLE_RESULT and EVT_BATTLE_OVER, and passes them on to `handleEvent` here.
class BattleHud : public ViewLayer, protected hx::EventListener {
public:
    /// False when the layout cannot be loaded.
    bool init(MainScene* scene);
    /// Drops every event registration.
    void onExit() override;
    /// The loaded layout: the HUD itself, under whatever opens over it.
    engine::Widget* layoutRoot() const { return m_rootNode; }

protected:
    Widgets ui() const { return Widgets(m_rootNode); }
    void handleEvent(void* sender, const hx::_Event& event) override;
    /// Leaves the battlefield, as the result dialog starts to close.
    virtual void winDialogCallback() = 0;

    MainScene* m_mainScene = nullptr;

private:
    void onBtnClick();
    void onMessageDialogResult(int result);
    void showResult(bool won, int value);

    engine::Widget* m_rootNode = nullptr;
    engine::Widget* m_btnCancel = nullptr;
    class MessageDialog* m_retreatAsked = nullptr;  ///< The shared question whether to retreat, while it is open.
};
