#include "UI/GameUILayer.h"

using namespace engine;

void GameUILayer::onBattlesButton(Widget* sender) {
    // Waits for DialogPVP: if (sender == m_btnPvp) showNew<DialogPVP>(this);
    // Waits for DialogFuben: if (sender == m_btnFuben) showNew<DialogFuben>(this);
    if (sender == m_btnWorldMap) {
        m_btnWorldMap->setEnabled(false);
        hx::raise(this, EVT_SCENE_WORLDMAP);
    }
}
