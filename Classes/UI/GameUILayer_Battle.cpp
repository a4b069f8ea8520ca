/*
 * Hides node_ld, listens for the battle's result and end, and leaves through the win dialog's
 * callback.
 */
#include "UI/GameUILayer_Battle.h"

bool GameUILayer_Battle::init(MainScene* scene) {
    if (!BattleHud::init(scene)) return false;
    ui().setVisible("node_ld", false);
    addEventListeners({EVT_BATTLE_RESULT, EVT_BATTLE_OVER});
    return true;
}

void GameUILayer_Battle::winDialogCallback() { hx::raise(this, EVT_SCENE_BATTLE_EXIT); }
