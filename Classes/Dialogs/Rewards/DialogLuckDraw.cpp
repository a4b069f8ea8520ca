#include "Dialogs/Rewards/DialogLuckDraw.h"

#include <cmath>

#include "Common/MusicManager.h"
#include "Data/GameData.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/People/HeroPopups.h"
#include "Dialogs/Rewards/RewardPopups.h"
#include "engine/action/Actions.h"

using namespace engine;

namespace {

constexpr int SPIN_TAG = 1;
constexpr float SPIN_UP_SECONDS = 1.5f, SPIN_UP_TURNS = 2;  // before the wheel asks for its prize
constexpr float SECONDS_PER_TURN = 0.4f;                   // at full speed, while the answer is on its way
constexpr float SETTLE_SECONDS = 2.2f;      // to slow down and stop at the prize, a turn at least
constexpr float NEXT_PRIZE_SECONDS = 1.2f;  // from one prize of ten draws to the next
constexpr int PRIZE_STAYS = 0;                              // until OK
constexpr float POPUP_SHIFT = 232;  // over the buttons, beside the wheel that shows the prize under its pointer
constexpr float FULL_TURN = 360;
constexpr int CANNOT_PAY = -2;  // the server's answer when the spin's price is not there

/// The same angle, in [0, 360).
float turned(float degrees) {
    const float rest = std::fmod(degrees, FULL_TURN);
    return rest < 0 ? rest + FULL_TURN : rest;
}

int ticketsHeld() { return GameData::getInstance()->getItemCount(GameData::getInstance()->m_luckDrawTicketItem); }

int ticketsFor(LuckDrawMode mode) { return mode == LUCK_DRAW_TEN_TICKETS ? 10 : 1; }

bool canPay(LuckDrawMode mode) {
    const GameData& data = *GameData::getInstance();
    if (mode == LUCK_DRAW_GOLD) return data.getGold() >= data.m_luckDrawGoldCost;
    return ticketsHeld() >= ticketsFor(mode);
}

/// Names what is missing for that spin, and how much of it there is.
void toastShortfall(LuckDrawMode mode) {
    const GameData& data = *GameData::getInstance();
    if (mode == LUCK_DRAW_GOLD) return toastText("S_LUCKDRAW_NO_GOLD", data.m_luckDrawGoldCost, data.getGold());
    toastText("S_LUCKDRAW_NO_TICKETS", ticketsFor(mode), ticketsHeld());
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
    m_wheel = ui().get("p_wheel");
    if (!m_btnUseItem || !m_btnUseItem10 || !m_btnGoldGet || !m_wheel) return false;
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
    m_wheel->stopActionByTag(SPIN_TAG);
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

// Nothing new is drawn while the wheel turns or a prize is on show.
void DialogLuckDraw::showState() {
    const GameData& data = *GameData::getInstance();
    const bool idle = !isSpinning() && !m_rewardShowing;
    enableButtons(idle);
    m_btnGoldGet->setEnabled(idle && data.m_luckDrawGoldRuns > 0);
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
    if (!canPay(m_drawMode)) return toastShortfall(m_drawMode);

    enableButtons(false);
    MusicManager::getInstance()->playEff("luck_run");
    // It gathers speed, asks, and runs on at full speed until the answer comes.
    m_wheel->stopActionByTag(SPIN_TAG);
    m_wheel->run(act::sequence({act::rotateBy(SPIN_UP_SECONDS, SPIN_UP_TURNS * FULL_TURN)->eased(ease::sineIn),
                                act::call([this] { delayCallBack(); }),
                                act::repeat(act::rotateBy(SECONDS_PER_TURN, FULL_TURN))})
                     ->tagged(SPIN_TAG));
}

bool DialogLuckDraw::isSpinning() const { return m_wheel->actionByTag(SPIN_TAG) != nullptr; }

void DialogLuckDraw::delayCallBack() {
    if (isOpen()) GameNetMessage::getInstance()->reqLuckDraw(m_drawMode);
}

void DialogLuckDraw::onResult(int prizeId) {
    if (prizeId < 0) {
        if (isSpinning()) {
            MusicManager::getInstance()->stopAllEff();
            m_wheel->stopActionByTag(SPIN_TAG);
            m_wheel->setRotation(turned(m_wheel->rotation()));
        }
        prizeId == CANNOT_PAY ? toastShortfall(m_drawMode) : toastResult("S_LUCKDRAW_FAIL_", prizeId);
    } else {
        m_rewardQueue.push_back(prizeId);
        showRewards();
    }
    if (std::exchange(m_reloadAfterResult, false)) {
        GameNetMessage::getInstance()->reqLoadLuckDraw();
    } else {
        showState();
    }
}

void DialogLuckDraw::showRewards() {
    if (m_rewardShowing || m_rewardQueue.empty()) return;
    const int prizeId = m_rewardQueue.front();
    m_rewardQueue.erase(m_rewardQueue.begin());
    m_rewardShowing = true;
    turnTo(prizeId, [this, prizeId] {
        MusicManager::getInstance()->stopAllEff();
        MusicManager::getInstance()->playEff("luck_ok");
        // The popup is a child, so it cannot call back once this dialog is gone.
        const auto done = std::bind_front(&DialogLuckDraw::dlgCallBack, this);
        auto* popup = showNew<DialogLuckDrawOK>(this, prizeId, done, PRIZE_STAYS);
        if (!popup) return dlgCallBack(0);
        popup->shiftFromMiddle(POPUP_SHIFT);
    });
}

// The pointer stands over the wheel's top, where the wedge of prize 1 is at rest. A prize that the wheel does not
// carry is shown at once.
void DialogLuckDraw::turnTo(int prizeId, std::function<void()> done) {
    const Node* wedge = m_wheel->childByTag(prizeId);
    if (!wedge) return done();
    const float from = m_wheel->rotation();
    const float way = turned(-wedge->rotation() - from) + FULL_TURN;
    const float seconds = isSpinning() ? SETTLE_SECONDS : NEXT_PRIZE_SECONDS;
    m_wheel->stopActionByTag(SPIN_TAG);
    m_wheel->run(act::sequence({act::rotateBy(seconds, way)->eased(ease::powerOut(3)), act::call([this, done] {
                                    m_wheel->setRotation(turned(m_wheel->rotation()));
                                    done();
                                })})
                     ->tagged(SPIN_TAG));
}

void DialogLuckDraw::dlgCallBack(int) {
    m_rewardShowing = false;
    showRewards();
    showState();
}

void DialogLuckDraw::onRole(int roleId) {
    if (const RoleData* role = GameData::getInstance()->getRole(roleId)) {
        showNew<DialogHeroOK>(parent(), role->m_def, role->m_level);
    }
}
