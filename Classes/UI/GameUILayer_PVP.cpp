/*
 * Adds a list of usable battle items to the battle HUD and plays their effects. A tap starts the
 * row's cooldown and sends a request; the effect plays only when the server's result is good, and
 * the stock shown changes only with the item count event. The item id ties these steps together,
 * as it is the row's tag and travels in both events.
 */
#include "UI/GameUILayer_PVP.h"

#include "Common/GameCfg.h"
#include "Common/LStrings.h"
#include "Data/GameData.h"
#include "Data/Numbers.h"
#include "Net/GameNetMessage.h"
#include "Scenes/MainScene.h"
#include "Town/AnimBase.h"
#include "Town/GameLayer.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

constexpr int BURSTS_PER_USE = 6;
constexpr const char* COOLDOWN = "cdtime";

void showStock(Widget* row, const _itemInfo& item) {
    Widgets(row)
        .setText("text_item", LStrings::get(item.name))
        .setText("text_itemcount", format("x%d", GameData::getInstance()->getItemCount(item.id)));
}

}  // namespace

bool GameUILayer_PVP::init(MainScene* scene) {
    // The list must be there before any row is added, so a layout without it makes init fail.
    if (!BattleHud::init(scene) || !(m_lvSkill = ui().prepareList("lv_skill"))) return false;
    m_lvSkill->onRowTap([this](Widget* row) { handleListView(row); });

    GameData& data = *GameData::getInstance();
    for (const auto& [id, item] : GameCfg::getInstance()->m_itemInfos) {
        // A row needs a battle item, the role that its param1 names and an entry in the player's
        // stock.
        if (isBattleItem(id) && data.getRoleByDef(item.param1) && data.getItem(id)) addSkill(item);
    }
    return true;
}

void GameUILayer_PVP::onEnter() {
    BattleHud::onEnter();
    addEventListeners({EVT_BATTLE_RESULT, EVT_BATTLE_OVER, EVT_ITEM_VALUE, EVT_USE_ITEM_RESULT});
}

void GameUILayer_PVP::handleEvent(void* sender, const hx::_Event& event) {
    switch (event.id) {
        case EVT_ITEM_VALUE: return onItemCountChange(static_cast<int>(event.p1), event.p2);
        case EVT_USE_ITEM_RESULT:
            if (event.p2 == RESULT_OK) playItemEffect(static_cast<int>(event.p1));
            return;
        default: return BattleHud::handleEvent(sender, event);
    }
}

void GameUILayer_PVP::winDialogCallback() { hx::raise(this, EVT_SCENE_HOME_FROM_PVP); }

void GameUILayer_PVP::addSkill(const _itemInfo& item) {
    Widget* row = m_lvSkill->addRow();
    row->setTag(item.id);
    showStock(row, item);

    const Node* icon = Widgets(row).setIcon("img_icon", item.id).get("img_icon");
    auto* sweep = make<Progress>("cd.png", Progress::Fill::CounterClockwise);
    // Without a sweep the row still shows its stock, but handleListView finds no cooldown on it
    // and ignores taps.
    if (!icon || !sweep) return;
    sweep->setName(COOLDOWN);
    sweep->setAnchor(CENTER);
    sweep->setPosition(icon->position());
    sweep->setVisible(false);
    row->addChild(sweep);
}

void GameUILayer_PVP::handleListView(Widget* row) {
    auto* sweep = Widgets(row).get<Progress>(COOLDOWN);
    // Anything but 0 means that the item is still cooling down, so a second tap sends no second
    // request.
    if (!sweep || sweep->percent() != 0) return;
    sweep->setVisible(true);
    sweep->setPercent(100);
    // Runs from 100 down to 0 over skillcd seconds, and reaching 0 is what makes the row usable
    // again.
    sweep->run(act::progressTo(static_cast<float>(GameCfg::skillcd), 0));
    GameNetMessage::getInstance()->reqUseItem(row->tag());
}

void GameUILayer_PVP::onItemCountChange(int itemId, int count) {
    Widget* row = m_lvSkill->rowByTag(itemId);
    if (!row) return;
    // A used-up item loses its row. An item that had no row at the start does not gain one here.
    if (count < 1) return m_lvSkill->removeRow(m_lvSkill->indexOf(row));
    if (const _itemInfo* item = GameCfg::getInstance()->getItemInfo(itemId)) showStock(row, *item);
}

void GameUILayer_PVP::playItemEffect(int itemId) {
    const _itemInfo* item = GameCfg::getInstance()->getItemInfo(itemId);
    if (!item) return;
    // The item's durability picks the animation: 3 gives "effect3_anim".
    const std::string animation = format("effect%d_anim", item->durability);
    // A heal circle stands on the fighters it heals; scattered over the screen it would stand on the scenery.
    if (GameLayer* layer = m_mainScene ? m_mainScene->m_gameLayer : nullptr;
        layer && itemKindOf(itemId) == ItemKind::BattleHeal) {
        return layer->playOnSquad(animation, BURSTS_PER_USE);
    }
    const Size view = stage().visibleRect().size;
    for (int i = 0; i < BURSTS_PER_USE; ++i) {
        SimpleAnim* burst = SimpleAnim::createWithAnimName(animation, false);
        if (!burst) continue;
        // Each burst gets its own random spot within the visible size, so the six spread over the
        // screen.
        burst->setPosition({view.width * randomFloat(), view.height * randomFloat()});
        addChild(burst);
    }
}
