/*
 * Answers the battle buttons of the town HUD: two open dialogs, while the world map is only asked
 * for by an event.
 */
#include "Dialogs/Battle/DialogFuben.h"
#include "Dialogs/Battle/DialogPVP.h"
#include "Dialogs/Framework/Widgets.h"
#include "UI/GameUILayer.h"

using namespace engine;

void GameUILayer::onBattlesButton(Widget* sender) {
    if (sender == m_btnPvp) showNew<DialogPVP>(this);
    if (sender == m_btnFuben) showNew<DialogFuben>(this);
    if (sender == m_btnWorldMap) {
        // Disabled before the event is raised, so that a second tap cannot ask for the map twice.
        m_btnWorldMap->setEnabled(false);
        hx::raise(this, EVT_SCENE_WORLDMAP);
    }
}

void GameUILayer::showRaidMark() { Widgets(m_btnPvp).setVisible("img_raided", GameData::getInstance()->m_unseenRaids > 0); }
