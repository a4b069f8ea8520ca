/*
 * Connects the game to ChannelSDK: it turns game values into the kit's role and order records, and
 * the kit's answers into game actions. init has to run first, because the answers come only
 * through the notifiers it registers. These do no work themselves but post a member function of
 * the single helper to the main thread, where it shows the payment's outcome or clears the account
 * and restarts.
 */
#include "Platform/ChannelSdkHelper.h"

#include "Common/GameMessage.h"
#include "Common/LStrings.h"
#include "Data/GameData.h"
#include "Platform/ChannelSDK.h"
#include "Platform/GamePlatform.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/io/Settings.h"

namespace {

// What the game keeps for the account that is logged in. The friend suggestions are forgotten as well.
constexpr const char* ACCOUNT_SETTINGS[] = {"task_curid",           "task_todaytaskcount", "task_time",
                                            "time_refreshshop",     "battleShowAdCount",   "showadbtn_lasttime",
                                            "mons_attacktowncount", "helptalk_lastid",     "helptalk_lastshowtime"};

// Takes a member function without arguments, so whatever texts a notifier was given do not travel
// with it.
void post(void (ChannelSdkHelper::*handler)()) {
    // The instance is looked up inside the posted lambda, which keeps its unguarded creation in
    // getInstance off the kit's thread.
    engine::scheduler().runOnMainThread([handler] { (ChannelSdkHelper::getInstance()->*handler)(); });
}

struct InitNotifierImpl : InitNotifier {
    void onInitSuccess() override {}
    void onInitFailed() override {}
};

struct LogoutNotifierImpl : LogoutNotifier {
    void onLogoutSuccess() override { post(&ChannelSdkHelper::onLogout); }
    void onLogoutFailed() override {}
};

struct SwitchAccountNotifierImpl : SwitchAccountNotifier {
    void onSwitchAccountSuccess(Text, Text, Text) override { post(&ChannelSdkHelper::onLogout); }
    void onSwitchAccountCancel() override { post(&ChannelSdkHelper::onLogout); }
    void onSwitchAccountFailed() override { post(&ChannelSdkHelper::onLogout); }
};

struct PayNotifierImpl : PayNotifier {
    // The order numbers and the extras are dropped here; only the outcome reaches the game.
    void onPaySuccess(Text, Text, Text) override { post(&ChannelSdkHelper::onPaySuccess); }
    void onPayCancel(Text, Text) override { post(&ChannelSdkHelper::onPayCancel); }
    void onPayFailed(Text, Text) override { post(&ChannelSdkHelper::onPayFailed); }
};

struct ExitNotifierImpl : ExitNotifier {
    // Needs no action, since ChannelSDK::reportExit quits the stage itself after a yes.
    void onExitSuccess() override {}
    void onExitFailed() override {}
};

// Shared by role reports and payments. The balance and the party name stay empty unless the caller
// fills them in.
GameRoleInfo describeRole(int serverId, const std::string& serverName, int roleId, const std::string& roleName,
                          int level, const std::string& createTime) {
    GameRoleInfo role{.serverID = std::to_string(serverId),
                      .serverName = serverName,
                      .gameRoleName = roleName,
                      .gameRoleID = std::to_string(roleId),
                      .vipLevel = "0",
                      .gameUserLevel = std::to_string(level),
                      .roleCreateTime = createTime};
    role.spare.fill("_");
    return role;
}

}  // namespace

ChannelSdkHelper* ChannelSdkHelper::_instance = nullptr;

ChannelSdkHelper* ChannelSdkHelper::getInstance() {
    if (!_instance) _instance = new ChannelSdkHelper;
    return _instance;
}

void ChannelSdkHelper::init() {
    // Ownership passes to ChannelSDK. Calling init again merely replaces the notifiers with equal
    // ones, as they hold no state.
    ChannelSDK::setInitNotifier(std::make_unique<InitNotifierImpl>());
    ChannelSDK::setLogoutNotifier(std::make_unique<LogoutNotifierImpl>());
    ChannelSDK::setSwitchAccountNotifier(std::make_unique<SwitchAccountNotifierImpl>());
    ChannelSDK::setPayNotifier(std::make_unique<PayNotifierImpl>());
    ChannelSDK::setExitNotifier(std::make_unique<ExitNotifierImpl>());
}

void ChannelSdkHelper::uploadRole(int serverId, Text serverName, int roleId, Text roleName, Text roleCreateTime,
                                  int level) {
    GameRoleInfo role = describeRole(serverId, serverName, roleId, roleName, level, roleCreateTime);
    role.gameBalance = role.partyName = "0";
    ChannelSDK::updateRoleInfoWith(role, m_isCreateRole);
    // The mark counts for one report, so later uploads of the same role go out as updates.
    m_isCreateRole = false;
}

void ChannelSdkHelper::pay(int serverId, Text serverName, int roleId, Text roleName, int level, Text goodsId,
                           Text goodsName, int gameGoldCount, int amountInCents, Text extras, Text callbackUrl) {
    // The division is done in floating point to keep the cents: 650 gives 6.5, which the log shows
    // as 6.500.
    const float amount = static_cast<float>(amountInCents) / 100;
    engine::log(
        "ChannelSdkHelper::pay, serverid:%d, servername:%s, roleid:%d, rolename:%s, level:%d, goodsid:%s, "
        "goodsname:%s, gamegoldcount:%d, amount:%0.3f, ext:%s, callbackurl:%s",
        serverId, serverName, roleId, roleName, level, goodsId, goodsName, gameGoldCount, amount, extras, callbackUrl);
    // The order number joins role and time in milliseconds: role 42 at 1700000000000 gives
    // "42_1700000000000". One role's orders therefore differ unless they fall in the same
    // millisecond.
    const OrderInfo order{.goodsID = goodsId,
                          .goodsName = goodsName,
                          .cpOrderID = fmt::sprintf("%d_%lld", roleId, GameData::getTimeMilliSecondNow()),
                          .callbackUrl = callbackUrl,
                          .extrasParams = extras,
                          .amount = amount,
                          .count = gameGoldCount};
    const std::string now = std::to_string(engine::wallSeconds());
    ChannelSDK::pay(order, describeRole(serverId, serverName, roleId, roleName, level, now));
    // Uses the same WaitingFor::PAYMENT as the three pay handlers below, which is how their answer
    // finds this wait.
    GameMessage::getInstance()->showWaiting(WaitingFor::PAYMENT, LStrings::get("S_PAY_WAIT"));
}

// Nothing is cleared yet: that happens in onLogout, once the notifier reports success. Without a
// store that report comes straight away.
void ChannelSdkHelper::logout() { ChannelSDK::logout(); }

void ChannelSdkHelper::onLogout() {
    // The stored account and settings go before the restart is raised, so the restarted game
    // cannot pick up the old log-in.
    GamePlatform::setLocalAccount("", "");
    for (const char* key : ACCOUNT_SETTINGS) engine::settings().remove(key);
    GameData::forgetLocalNewFriendData();
    hx::raise(this, EVT_SCENE_RESTART);
}

void ChannelSdkHelper::onPaySuccess() { GameMessage::getInstance()->answer(WaitingFor::PAYMENT, LStrings::get("S_PAY_SUCCESS")); }
void ChannelSdkHelper::onPayCancel() { GameMessage::getInstance()->answer(WaitingFor::PAYMENT, LStrings::get("S_PAY_CANCEL")); }
void ChannelSdkHelper::onPayFailed() { GameMessage::getInstance()->answer(WaitingFor::PAYMENT, LStrings::get("S_PAY_FAILED")); }
