#include "Dialogs/Rewards/DialogLuckDraw.h"

#include "Common/MusicManager.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/People/HeroPopups.h"
#include "Dialogs/Rewards/RewardPopups.h"

using namespace engine;

namespace {

constexpr const char* SPIN = "animation_go";
constexpr float SECONDS_WITHOUT_SPIN = 1;
constexpr int PRIZE_SECONDS = 1;

int ticketsHeld() { return GameData::getInstance()->getItemCount(GameData::getInstance()->m_luckDrawTicketItem); }

bool canPay(LuckDrawMode mode) {
    const GameData& data = *GameData::getInstance();
    if (mode == LUCK_DRAW_GOLD) return data.getGold() >= data.m_luckDrawGoldCost;
    return ticketsHeld() >= (mode == LUCK_DRAW_TEN_TICKETS ? 10 : 1);
}

}  // namespace

bool DialogLuckDraw::init() {
    if (!initWithCSBFile("ui/dlg_luckdraw.csb")) return false;
    const auto bind = [this](const char* name) {
        return ui().onSilentTap(name, [this](Widget* sender) { onBtnClick(sender); }).get(name);
    };
    m_btnUseItem = bind("btn_useitem");
    m_btnUseItem10 = bind("btn_useitem_10");
    m_btnGoldGet = bind("btn_goldget");
    if (!m_btnUseItem || !m_btnUseItem10 || !m_btnGoldGet) return false;
    enableButtons(false);
    addEventListeners({EVT_LUCK_DRAW_RESULT, EVT_LUCKDRAW_PASSERBY_LOADED, EVT_ROLE_DATA});
    return true;
}

void DialogLuckDraw::onShow() {
    Dialog::onShow();
    MusicManager::getInstance()->playEff("luck_start");
    GameNetMessage::getInstance()->reqLoadLuckDraw();
}

bool DialogLuckDraw::onClose() {
    if (m_timeline) m_timeline->pause();
    MusicManager::getInstance()->stopAllEff();
    return true;
}

void DialogLuckDraw::handleEvent(void*, const hx::_Event& event) {
    switch (event.id) {
        case EVT_LUCKDRAW_PASSERBY_LOADED: return showState();
        case EVT_LUCK_DRAW_RESULT: return onResult(static_cast<int>(event.p1));
        case EVT_ROLE_DATA: return onRole(static_cast<int>(event.p1));
    }
}

void DialogLuckDraw::showState() {
    const GameData& data = *GameData::getInstance();
    enableButtons(true);
    m_btnGoldGet->setEnabled(data.m_luckDrawGoldRuns > 0);
    Widgets(m_btnGoldGet)
        .setText("txt_canrun", LStrings::format("S_LUCKDRAW_GOLDRUNCOUNT", data.m_luckDrawGoldRuns))
        .setNumber("txt_count", data.m_luckDrawGoldCost);
    Widgets(m_btnUseItem).setText("txt_itemcount", LStrings::format("S_LUCKDRAW_ITEMCOUNT", ticketsHeld()));
    for (Widget* button : {m_btnUseItem, m_btnUseItem10})
        Widgets(button).setIcon("img_icon", data.m_luckDrawTicketItem);
}

void DialogLuckDraw::enableButtons(bool enabled) {
    for (Widget* button : {m_btnUseItem, m_btnUseItem10, m_btnGoldGet}) button->setEnabled(enabled);
}

void DialogLuckDraw::onBtnClick(Widget* sender) {
    m_drawMode = LUCK_DRAW_GOLD;
    if (sender == m_btnUseItem) m_drawMode = LUCK_DRAW_ONE_TICKET;
    if (sender == m_btnUseItem10) m_drawMode = LUCK_DRAW_TEN_TICKETS;
    m_reloadAfterResult = true;
    if (!canPay(m_drawMode)) return toastText("S_LUCKDRAW_FAIL_2");

    enableButtons(false);
    const bool spins = m_timeline && m_timeline->has(SPIN);
    if (spins) m_timeline->play(m_rootNode, SPIN);
    MusicManager::getInstance()->playEff("luck_run");
    scheduleOnce("DialogLuckDraw::delayCallBack", spins ? m_timeline->duration(SPIN) : SECONDS_WITHOUT_SPIN,
                 std::bind_front(&DialogLuckDraw::delayCallBack, this));
    m_rewardShowing = false;
}

bool DialogLuckDraw::isSpinning() const {
    return m_timeline && m_timeline->isPlaying() && m_timeline->current() == SPIN;
}

void DialogLuckDraw::delayCallBack(float) { GameNetMessage::getInstance()->reqLuckDraw(m_drawMode); }

void DialogLuckDraw::onResult(int prizeId) {
    // Only the spin: a closing animation that was stopped would leave the dialog on the screen for good.
    if (isSpinning()) {
        MusicManager::getInstance()->stopAllEff();
        m_timeline->pause();
    }
    enableButtons(true);
    if (prizeId < 0) {
        toastResult("S_LUCKDRAW_FAIL_", prizeId);
    } else {
        m_rewardQueue.push_back(prizeId);
        showRewards();
    }
    if (std::exchange(m_reloadAfterResult, false)) GameNetMessage::getInstance()->reqLoadLuckDraw();
}

void DialogLuckDraw::showRewards() {
    while (!m_rewardShowing && !m_rewardQueue.empty()) {
        MusicManager::getInstance()->playEff("luck_ok");
        const int prizeId = m_rewardQueue.front();
        m_rewardQueue.erase(m_rewardQueue.begin());
        // The popup is a child, so it cannot call back once this dialog is gone.
        const auto done = std::bind_front(&DialogLuckDraw::dlgCallBack, this);
        m_rewardShowing = showNew<DialogLuckDrawOK>(this, prizeId, done, PRIZE_SECONDS) != nullptr;
    }
}

void DialogLuckDraw::dlgCallBack(int) {
    m_rewardShowing = false;
    showRewards();
}

void DialogLuckDraw::onRole(int roleId) {
    if (const RoleData* role = GameData::getInstance()->getRole(roleId)) {
        showNew<DialogHeroOK>(parent(), role->m_def, role->m_level);
    }
}
