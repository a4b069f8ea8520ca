#include "Common/LStrings.h"
#include "Common/MusicManager.h"
#include "Common/NameText.h"
#include "Common/TalkIds.h"
#include "Dialogs/Framework/DialogNotice.h"
#include "Dialogs/Framework/DialogTools.h"
#include "Net/Msg.h"
#include "Scenes/MainScene.h"
#include "Town/GameLayer.h"
#include "UI/AlertBar.h"
#include "UI/GameUILayer.h"
#include "Scenes/OptionDlg.h"
#include "UI/GameUILayer_Visit.h"
#include "engine/io/Settings.h"

namespace {

constexpr std::pair<int, TalkId> LEVEL_TALKS[] = {
    {4, TALK_LEVEL_4}, {8, TALK_LEVEL_8}, {12, TALK_LEVEL_12}, {14, TALK_LEVEL_14}};

/// The level whose notice this player last saw on this device, kept so that a level reached away from the town (in a
/// battle, on a visit, or while the game was closed) is announced on the next return. Ids are per game server.
std::string announcedLevelKey() {
    const GameData* data = GameData::getInstance();
    return engine::format("levelup_announced_%d:%u", data->m_gameServerIndex, data->m_stdData.m_chrId);
}

bool endsWork(int state) {
    return state == BUILD_STATE_BUILD_FINISHED || state == BUILD_STATE_UPGRADE_FINISHED || state == BUILD_STATE_NORMAL;
}

}  // namespace

void GameUILayer::listenToEvents() {
    // clang-format off
    addEventListeners({
        EVT_EXP_CHANGED, EVT_LEVEL_CHANGED, EVT_BUILDING_STATE_CHANGED, EVT_RES_VALUE, EVT_MERCHANT_TAP, EVT_MENU_INFO,
        EVT_MENU_PRODUCE, EVT_MENU_PLANT, EVT_GUEST_TAP, EVT_MENU_UPGRADE, EVT_MENU_CLEAR, EVT_MENU_SPEEDUP,
        EVT_MENU_AD, EVT_MAIL_OPEN_RESULT, EVT_MAIL_SEND_RESULT, EVT_BUY_ITEM_RESULT, EVT_SELL_ITEM_RESULT,
        EVT_BROADCAST_RESULT, EVT_ROLE_HIRE_RESULT, EVT_REQUEST_GAMEGOLD_SHOP, EVT_BUILDING_UPGRADE_RESULT,
        EVT_BUILDER_BUSY, EVT_UPGRADE_BUILDING, EVT_PLAYER_INFO_CHANGED, EVT_BUILDING_NEW, EVT_SHOP_REFRESHED,
        EVT_HAPPINESS_LOW, EVT_NEW_FRIEND_MSG, EVT_CHAT_MSG, EVT_SERVER_ALERT_TEXT, EVT_ACCEPT_TASK_RESULT,
        EVT_ITEM_VALUE, EVT_TASK_LOADED, EVT_RECHARGE_PACK_LOADED, EVT_NO_UPGRADABLE, EVT_ACHIEVE_CHANGED,
        EVT_VISIT_TOWN_FAIL, EVT_FIND_BOX_RESULT, EVT_PARAM_LOADED});
    // clang-format on
}

void GameUILayer::handleEvent(void*, const hx::_Event& event) {
    const auto p1 = static_cast<int>(event.p1);
    const auto uid = static_cast<unsigned>(event.p1);
    switch (event.id) {
        case EVT_EXP_CHANGED: return showOwnExp();
        case EVT_LEVEL_CHANGED: return handleEventLevelChanged();
        case EVT_RES_VALUE:
            showTaskReady();
            return handleEventResValue(event);
        case EVT_PLAYER_INFO_CHANGED: return reloadData();
        case EVT_HAPPINESS_LOW: return newsToast(LStrings::get("S_HAPPINESSLOW"));
        case EVT_REQUEST_GAMEGOLD_SHOP: return handleEventRequestGameGoldShop();
        case EVT_SERVER_ALERT_TEXT: return showAlerts();
        case EVT_PARAM_LOADED:
            if (p1 == SERVER_PARAM_UNSEEN_RAIDS) showRaidMark();
            if (p1 == SERVER_PARAM_TASK_DONE) showTaskReady();
            return;
        // Its dialog has closed by then: a refusal would otherwise go unsaid after the ad.
        case EVT_FIND_BOX_RESULT:
            if (p1 < RESULT_OK) toastText("S_FINDBOX_FAIL");
            return;

        case EVT_BUILDING_NEW: m_checkCanBuild = true; return;
        case EVT_BUILDING_STATE_CHANGED: m_checkCanBuild |= endsWork(p1); return;
        case EVT_NO_UPGRADABLE: showCanBuildingHelp(); return;
        case EVT_BUILDING_UPGRADE_RESULT: return handleEventBuildingUpgradeResult(p1);
        case EVT_BROADCAST_RESULT: return handleEventBrodcastSendResult(p1);
        case EVT_MENU_INFO: return showInfoDialog(uid, event.p2, false);
        case EVT_MENU_UPGRADE: return showInfoDialog(uid, event.p2, true);
        case EVT_MENU_PLANT: return showSeedDlg(uid, event.p2);
        case EVT_MENU_PRODUCE: return showProduceDialog(event.p2);

        case EVT_MENU_SPEEDUP: return handleEventOperationMenu(uid);
        case EVT_MENU_CLEAR: return handleEventClearTree(uid);
        case EVT_BUILDER_BUSY: return handleEventBuyNewBuilding();
        case EVT_UPGRADE_BUILDING: return handleEventUpgradeBuilding1(p1 == 1);

        case EVT_ITEM_VALUE:
            showTaskReady();
            return updateUsableItemMark();
        case EVT_GUEST_TAP: return showGuestDialog(uid);
        case EVT_ROLE_HIRE_RESULT: return handleEventRoleHire(p1, event.p2);

        case EVT_MERCHANT_TAP: return showShopDlg();
        case EVT_SHOP_REFRESHED: return handleEventShopRefreshed();
        case EVT_BUY_ITEM_RESULT: return handleEventBuyItemResult(p1);
        case EVT_SELL_ITEM_RESULT: return handleEventSellItemResult(p1);

        case EVT_CHAT_MSG:
            MusicManager::getInstance()->playEff("newmsg");
            return showChatMsg(GameData::getInstance()->getChatMsgData(p1));
        case EVT_NEW_FRIEND_MSG: return showFriendNews(p1 == 1);
        case EVT_VISIT_TOWN_FAIL: return GameUILayer_Visit::toastRefusal(event);
        case EVT_MAIL_SEND_RESULT: return handleEventSendMailResult(p1);
        case EVT_MAIL_OPEN_RESULT: return handleEventOpenMailResult(p1, event.p2);

        case EVT_MENU_AD: return showAdDialog();
        case EVT_TASK_LOADED: return updateTask();
        case EVT_ACHIEVE_CHANGED: return checkAchieve(p1);
        case EVT_ACCEPT_TASK_RESULT:
            if (event.p2 == RESULT_OK) m_taskPanel->setVisible(false);
            return;
    }
}

void GameUILayer::handleEventLevelChanged() {
    const int level = playerLevel();
    m_checkCanBuild = true;
    setLevel(level);
    for (const Gate& gate : gates()) {
        if (level >= gate.level) showButton(gate.button);
    }
    announceLevel();
}

// One notice for the level that the player has now, however many were passed since the last, telling of all that they
// opened; and the guide's talk of the highest of them, for the others speak of what is no longer news. A player whom
// this device has not seen before starts from the level they have.
void GameUILayer::announceLevel() {
    const GameData* data = GameData::getInstance();
    if (!data->m_stdData.m_chrId) return;
    // A notice that pops while a building is being placed would take the press meant for its tick: it waits until
    // the building is bought or dropped.
    constexpr const char* WAIT_KEY = "GameUILayer::announceLevel";
    const auto placing = [this] { return m_mainScene && m_mainScene->m_gameLayer->m_newBuilding; };
    if (placing()) {
        constexpr float LOOK_AGAIN_SECONDS = 0.25f;
        schedule(WAIT_KEY, LOOK_AGAIN_SECONDS, [this, placing](float) {
            if (placing()) return;
            unschedule(WAIT_KEY);
            announceLevel();
        });
        return;
    }
    const int level = playerLevel(), announced = engine::settings().getInt(announcedLevelKey(), level);
    engine::settings().setInt(announcedLevelKey(), level);
    if (level <= announced) return;
    showLevelUpDialog(level, announced);
    int highest = 0;
    for (const auto& [talkLevel, talk] : LEVEL_TALKS) {
        if (talkLevel > announced && talkLevel <= level) highest = talk;
    }
    if (highest) hx::raise(this, EVT_HELP_TALK, highest);
}

// A beginner whom the town calls otherwise than the account hears so once, and where to choose another name: the name
// of an account that is an address is what stands before its "@", and one that is taken or does not fit the rule of
// names gives way to a number.
void GameUILayer::tellGivenName() {
    const GameData* data = GameData::getInstance();
    const std::string& given = data->m_stdData.m_chrName;
    if (!data->m_stdData.m_chrId || playerLevel() > 1 || data->m_account.empty() || given.empty()) return;
    const std::string givenKey = names::nameKey(given), accountKey = names::nameKey(data->m_account);
    if (givenKey == accountKey || engine::settings().getString(OptionDlg::knownNameKey()) == given) return;
    engine::settings().setString(OptionDlg::knownNameKey(), given);
    auto* notice = engine::make<DialogNotice>();
    if (!notice) return;
    const bool address = accountKey.starts_with(givenKey + "@");
    notice->m_msg = LStrings::format(address ? "S_NAME_GIVEN_ADDRESS" : "S_NAME_GIVEN", given, data->m_account);
    notice->setName("dlg_name_given");
    notice->delayShow(this);
}

void GameUILayer::showAlerts() {
    for (const auto& [code, text] : std::exchange(GameData::getInstance()->m_alertMsgs, {})) {
        if (code == ALERT_TICKER) {
            m_alertBar->pushMsg(LStrings::fromServer(text));
        } else {
            toast(LStrings::fromServer(text));
        }
    }
}
