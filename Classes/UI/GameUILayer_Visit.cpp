/*
 * Fills the HUD of a visited town from the host's record in GameData and turns the guest's taps
 * into a raid, a harvest, a friend request or the way home. Both entering the layer and a later
 * load of the town run reloadData, so the host's values are read afresh and not kept here. Raids
 * and harvests are requests: the button greys when one goes out, and handleEvent brings the answer
 * that frees it. One flag, m_leavingAllowed, holds back Home and Raid alike, while a tick each
 * second keeps the gate countdown current.
 */
#include "UI/GameUILayer_Visit.h"

#include "Common/GameCfg.h"
#include "Data/GameData.h"
#include "Data/Numbers.h"
#include "Dialogs/Battle/FightQuestion.h"
#include "Dialogs/Framework/Dialog.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Dialogs/Framework/DialogUseGold.h"
#include "Dialogs/People/DialogTreatment.h"
#include "Dialogs/Social/NewFriendDialog.h"
#include "Net/GameNetMessage.h"
#include "Town/Effects.h"

using namespace engine;

namespace {

constexpr float SECONDS_BEFORE_LEAVING = 1.5f;
constexpr int TOWN_SHIELDED = -1;  // this refusal comes with the time left
constexpr Vec2 ABOVE_HARVEST_BUTTON{0, 60};
constexpr Vec2 BETWEEN_GAINS{-110, 0};  // the kinds rise side by side, leftwards, as the button is on the right
constexpr float SECONDS_BETWEEN_GAINS = 0.15f;
constexpr int FLY_UP_Z = 99999;
constexpr const char* CLOCK_ICON = "ui_clock.png";

const VisitTownData& host() { return GameData::getInstance()->m_visitTown; }
int hostId() { return static_cast<int>(host().m_townId); }
// A diamond price above zero decides the currency alone: the gold price is then neither shown nor
// charged.
bool costsDiamonds() { return host().m_attackGameGold > 0; }

}  // namespace

void GameUILayer_Visit::toastRefusal(const hx::_Event& event) {
    if (event.p1 == TOWN_SHIELDED) return toastText("S_VISITTOWN_FAIL_1", Common::getTimeString(event.p2));
    toastResult("S_VISITTOWN_FAIL_", static_cast<int>(event.p1));
}

bool GameUILayer_Visit::init() {
    if (!initWithLayout("ui/VisitTownUI.csb")) return false;
    m_btnBack = ui().get("btn_back");
    m_btnAttack = ui().get("btn_attack");
    m_btnHarvest = ui().get("btn_harvest");
    m_btnFriend = ui().get("btn_friend");
    m_warning = ui().get("p_warning");
    if (!m_warning) return false;
    // The note is read and put away: a tap on it or its cross, or Esc before the question whether to leave.
    m_warning->onTap([this] { closeWarning(); });
    ui().onTap("btn_warning_close", [this] { closeWarning(); });
    // The handler returns false while the note is hidden, so Esc is used up only when there was a
    // note to close.
    closeOnEscape(*m_warning, [this] { return m_warning->isShown() && (closeWarning(), true); });
    for (Widget* button : {m_btnBack, m_btnAttack, m_btnHarvest, m_btnFriend, m_btnTreatment}) {
        if (!button) return false;
        button->onTap([this](Widget* sender) { onBtnClick(sender); });
        // Only Home starts out visible. The others wait for the code that knows whether they
        // apply, such as reloadData for the harvest.
        button->setVisible(button == m_btnBack);
    }
    m_btnAttack->setVisible(GameData::getInstance()->m_visitCanAttack);
    // Runs showGates, which uses m_btnAttack, so it has to come after the loop has ruled out null
    // buttons.
    allowLeaving(false);
    // With nothing open over the town, the back key (and so Esc) takes the player home, as the Home button does.
    listeners().backKey = [this] {
        // A disabled Home button blocks the key too; otherwise the key could leave during the
        // opening delay or while a raid request is under way.
        if (Dialog::m_openDialogs.empty() && m_btnBack->isEnabled()) onBtnClick(m_btnBack);
    };
    return true;
}

void GameUILayer_Visit::onEnter() {
    HudLayer::onEnter();
    addEventListeners({EVT_VISIT_TOWN_FAIL, EVT_VISIT_HARVEST_RESULT, EVT_REQUEST_GAMEGOLD_SHOP, EVT_VISIT_TOWN_LOADED,
                       EVT_RES_DELTA, EVT_SERVER_ALERT_TEXT, EVT_FRIEND_ASKED, EVT_FRIEND_CHANGED});
    m_btnBack->setEnabled(false);
    schedule("updateS", 1, [this](float) { updateS(); });
    // This one-shot ends the opening delay: it sets m_leavingAllowed, without which showGates
    // would keep Raid grey even with open gates.
    scheduleOnce("GameUILayer_Visit::onBtnBackSet", SECONDS_BEFORE_LEAVING, [this](float) { onBtnBackSet(); });
    reloadData();
}

void GameUILayer_Visit::onExit() {
    removeAllEventListenerWithThis();
    unscheduleAll();
    HudLayer::onExit();
}

void GameUILayer_Visit::handleEvent(void*, const hx::_Event& event) {
    switch (event.id) {
        // Undoes the lock that raid() set before its request. Without it a refused player could
        // neither go home nor try again.
        case EVT_VISIT_TOWN_FAIL: toastRefusal(event); return allowLeaving(true);  // shut gates grey the button
        case EVT_VISIT_HARVEST_RESULT: return handleEventHarvestResult(static_cast<int>(event.p1));
        case EVT_REQUEST_GAMEGOLD_SHOP: return handleEventRequestGameGoldShop();
        case EVT_VISIT_TOWN_LOADED: return reloadData();
        case EVT_SERVER_ALERT_TEXT:
            if (event.p1 == ALERT_WARNING) showWarning();
            return;
        case EVT_RES_DELTA:
            if (event.p3 != GAIN_SOURCE_HARVEST) return;
            showHarvestGain(static_cast<int>(event.p1), event.p2);
            // Sums the gains by kind until the harvest result arrives: 30 and then 20 of one kind
            // are reported as 50. Each still flies up on its own.
            m_harvested[static_cast<int>(event.p1)] += clampToInt(event.p2);
            return;
        case EVT_FRIEND_ASKED:
        case EVT_FRIEND_CHANGED: return showFriendButton();
    }
}

void GameUILayer_Visit::reloadData() {
    const VisitTownData& town = host();
    setPlayName(town.m_name);
    setLevel(town.m_level);
    setExp(town.m_exp, GameCfg::getInstance()->getLevelUpNeedExp(town.m_level));
    setResVal(ResKind::Gold, town.m_gold);
    setResVal(ResKind::Wood, town.m_wood);
    setResVal(ResKind::Stone, town.m_stone);
    setResVal(ResKind::Steel, town.m_steel);
    setHappiness(town.m_happiness);
    showGates();
    showWarning();
    m_btnHarvest->setVisible(town.m_canHarvest);
    showFriendButton();
}

// Once the request has gone, the button goes too.
void GameUILayer_Visit::showFriendButton() {
    GameData& data = *GameData::getInstance();
    const int id = hostId();
    // Hidden for a friend, for someone already asked, and where the host is the player.
    m_btnFriend->setVisible(!data.getFriendData(id) && !data.hasAskedToBeFriends(id) &&
                            id != static_cast<int>(data.m_stdData.m_chrId));
}

void GameUILayer_Visit::closeWarning() {
    playButtonSound();
    // Keeps the text and not just a flag, so that showWarning can tell a repeat of this warning
    // from a new one.
    m_warningPutAway = GameData::getInstance()->m_fightWarning;
    m_warning->setVisible(false);
}

// A warning that the player has put away stays away, until the server warns of something else.
void GameUILayer_Visit::showWarning() {
    const GameData& data = *GameData::getInstance();
    m_warning->setVisible(data.m_visitCanAttack && !data.m_fightWarning.empty() && data.m_fightWarning != m_warningPutAway);
    ui().setText("text_warning", LStrings::fromServer(data.m_fightWarning));
}

void GameUILayer_Visit::showGates() {
    const VisitTownData& town = host();
    // Seconds left, read again at each tick. At 125 the button reads 2:05; at 0 the price comes
    // back and the button can be enabled again.
    const int shut = town.gatesShutFor(GameData::getTimeSecondNow());
    const bool canAttack = GameData::getInstance()->m_visitCanAttack;
    if (shut > 0) {
        Widgets(m_btnAttack)
            .setPicture("img_priceicon", CLOCK_ICON)
            .setText("txt_price", format("%d:%02d", shut / 60, shut % 60));
    } else {
        Widgets(m_btnAttack)
            .setIcon("img_priceicon", costsDiamonds() ? ResKind::Diamonds : ResKind::Gold)
            .setNumber("txt_price", costsDiamonds() ? town.m_attackGameGold : town.m_attackGold);
    }
    // Needs both conditions, so the countdown's end cannot enable Raid while a request is pending,
    // nor can allowLeaving(true) open shut gates.
    m_btnAttack->setEnabled(m_leavingAllowed && shut == 0);
    // The note says why there is no raid: a look only, or gates that are shut.
    ui().setVisible("p_noraid", !canAttack || shut > 0)
        .setText("text_noraid", canAttack ? LStrings::format("S_VISITTOWN_FAIL_1", Common::getTimeString(shut))
                                          : LStrings::get("S_VISIT_NO_RAID"));
}

void GameUILayer_Visit::setResVal(int kind, uint32_t value) {
    constexpr const char* COUNTERS[] = {"text_res_gold", "text_res_wood", "text_res_stone", "text_res_steel"};
    // COUNTERS is indexed by distance from Gold, so its order must match ResKind from Gold to
    // Steel. Kinds outside that range have no counter here and are ignored.
    if (kind < ResKind::Gold || kind > ResKind::Steel) return;
    ui().setNumber(COUNTERS[kind - ResKind::Gold], static_cast<int>(value));
}

void GameUILayer_Visit::allowLeaving(bool allowed) {
    m_leavingAllowed = allowed;
    m_btnBack->setEnabled(allowed);
    // Raid's state depends on the flag just set; without this call it would lag until the next
    // tick.
    showGates();
}

void GameUILayer_Visit::onBtnClick(Widget* sender) {
    playButtonSound();
    if (sender == m_btnBack) {
        // Locks before the scene change is raised, so a second tap cannot ask for it again, and
        // while showGates can still read the host's data.
        allowLeaving(false);
        GameData::getInstance()->clearVisitTown();
        hx::raise(this, EVT_SCENE_HOME_FROM_VISIT);
    } else if (sender == m_btnAttack) {
        // The price is not looked at yet: offerRaid does that when askBeforeFight calls back.
        askBeforeFight(parent(), FIGHT_RAID, hostId(), host().m_name, [this] { offerRaid(); });
    } else if (sender == m_btnHarvest) {
        GameNetMessage::getInstance()->reqVisitTownHarvest();
        // Starts the row of gains above the button again; otherwise a second harvest would begin
        // further left.
        m_harvestGainsShown = 0;
        m_btnHarvest->setEnabled(false);
    } else if (sender == m_btnFriend) {
        showNew<NewFriendDialog>(parent(), hostId(), host().m_name);
    } else if (sender == m_btnTreatment) {
        DialogTreatment::showShared(this);
    }
}

void GameUILayer_Visit::offerRaid() {
    const GameData& data = *GameData::getInstance();
    // With a price of 10 diamonds, 9 lead to the shop and 10 start the raid. Gold is no
    // substitute.
    if (costsDiamonds())
        return data.getGameGold() < host().m_attackGameGold ? showGameGoldShop() : raid(VISIT_MODE_RAID);
    if (data.getGold() >= host().m_attackGold) return raid(VISIT_MODE_RAID);

    // Only the shortfall is converted: with a price of 500 and 320 gold in hand, diamonds are
    // asked for 180. The check above ensures that it is positive, and the 64-bit operand keeps the
    // subtraction from wrapping.
    const int diamonds = diamondPrice(int64_t{host().m_attackGold} - data.getGold(), GameCfg::gamegold2goldval);
    DialogUseGold::showShared(parent(), diamonds, true, LStrings::get("S_PVP_GAMEGOLD2GOLD"),
                              LStrings::get("S_TITLE_INFO"),
                              [this](int result) { handleUseGameGoldBuyGoldRun(result); });
}

void GameUILayer_Visit::handleUseGameGoldBuyGoldRun(int result) {
    // Any other answer sends nothing and leaves the buttons as they were.
    if (result == DialogUseGold::ACCEPTED) raid(VISIT_MODE_RAID_WITH_DIAMONDS);
}

void GameUILayer_Visit::raid(int mode) {
    // Stays locked until the scene changes or EVT_VISIT_TOWN_FAIL arrives.
    allowLeaving(false);
    GameData::getInstance()->visitTown(hostId(), mode);
}

void GameUILayer_Visit::showHarvestGain(int kind, int64_t amount) {
    // Counts the gains already shown: the third has place 2, so it starts 0.3 seconds late and 220
    // to the left of the first.
    const auto place = static_cast<float>(m_harvestGainsShown);
    Node* gain = GetItemEffect::create(Common::getIconOfId(kind), clampToInt(amount), SECONDS_BETWEEN_GAINS * place);
    // Returns before the count goes up, so a gain that could not be made leaves no gap in the row.
    if (!gain) return;
    ++m_harvestGainsShown;
    // Not in the button's row, which would line them up with the buttons.
    gain->setPosition(toLocal(m_btnHarvest->worldBounds().center()) + ABOVE_HARVEST_BUTTON + BETWEEN_GAINS * place);
    addChild(gain, FLY_UP_Z);
}

void GameUILayer_Visit::handleEventHarvestResult(int result) {
    // Comes before the result is checked, so that after a failure the button, still visible, can
    // be tapped again.
    m_btnHarvest->setEnabled(true);
    // Widened before std::abs, since the lowest int has no positive counterpart in an int.
    if (result != RESULT_OK) return toastText("S_VISITTOWN_HARVEST", std::abs(int64_t{result}));
    // One line for the whole answer: what came in, and what the stores had no room for.
    const std::string cameIn = rewardsText(std::exchange(m_harvested, {}));
    const std::string leftOut = rewardsText(GameData::getInstance()->takeLeftOut());
    if (leftOut.empty()) {
        toastText("S_HARVEST_REPORT", cameIn);
    } else {
        // Reached only when something was left out. If nothing came in either, the NONE text is
        // used, with the same arguments in the same order.
        toastText(cameIn.empty() ? "S_HARVEST_REPORT_NONE" : "S_HARVEST_REPORT_LEFT_OUT", cameIn, leftOut);
    }
    // Only a successful harvest gets this far; reloadData shows the button again if the host's
    // data allows another.
    m_btnHarvest->setVisible(false);
}
